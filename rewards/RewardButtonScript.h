#pragma once
// The shells reward button: a rewarded advertisement pays `rewardAmount` shells (kept under the
// preference key "shells"), after which the button is locked for `timeToActive` seconds of the
// network clock's time of day, with the time left shown as "m:ss". The cooldown is measured in
// time of day only: a reward taken before midnight is ready again as soon as the day changes, and
// while the clock is not yet known (0 at start) a later stored reward time also reads as ready.
// The button is interactable only while connected, not probing, and ready.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class TimeManager;

class RewardButtonScript : public engine::Component {
public:
    static inline engine::Ref<RewardButtonScript> instance;

    engine::Ref<engine::Button> button;
    int shells = 0;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> textShells;
    float updateTime = 1.0f;
    float intenterCheckTime = 10.0f;
    float timeToActive = 600.0f;
    int rewardAmount = 1;
    bool isAllow = false;
    bool connected = false;
    bool connecting = false;
    engine::Ref<TimeManager> timeManager;

    void Start() override;
    void OnDestroy() override;

    // The click: asks for a rewarded advertisement for the reward button (reward key 0).
    void GetReward();
    // One reward: shells, the cooldown's start, the log line "Get Reward".
    void Reward();
    // Forgets the last reward time and every preference (not called by the game).
    void Clear();
    void SetActive(bool value);
    void isAllowUpdate();
    void SetTimerText(float time);
    void UpdateShellsUI();

    static std::string IntToTime(int i);
    static int TimeToSeconds(const std::string& time);

private:
    void InitTimeManager();
    void StartChecks();
    void CheckInternerConnection();
    engine::Routine CheckForReady();
    engine::Routine InternetChecker();
    engine::Routine UpdateConnection();

    bool updating_ = false;
    engine::Coroutine gettingReward;
};
