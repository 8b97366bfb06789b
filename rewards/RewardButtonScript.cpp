/*
 * Runs a button that pays out shells after a waiting time. Two endless coroutines feed it: one
 * keeps the connection state current, the other compares the clock with the last reward time,
 * updates the countdown and enables or disables the button. GetReward() only asks for the rewarded
 * advertisement; Reward() adds the shells, saves the total and has the clock update its last time.
 */
#include "rewards/RewardButtonScript.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "rewards/InternetConnection.h"
#include "rewards/TimeConverter.h"
#include "rewards/TimeManager.h"
#include "rewards/admanager.h"

using namespace engine;

namespace {
constexpr int kMinuteLimit = 1001;
}

void RewardButtonScript::Start() {
    if (!instance.get()) instance = this;
    button = GetComponent<Button>();
    UpdateShellsUI();
    // Has to precede StartChecks(): without a clock, isAllowUpdate() returns early and isAllow
    // keeps its old value.
    InitTimeManager();
    StartChecks();
    if (Button* b = button.get()) b->interactable = false;
}

void RewardButtonScript::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void RewardButtonScript::UpdateShellsUI() {
    shells = PlayerPrefs::GetInt("shells", 0);
    if (Text* t = textShells.get()) t->text = std::to_string(shells);
}

void RewardButtonScript::InitTimeManager() { timeManager = TimeManager::Instance(); }

void RewardButtonScript::StartChecks() {
    StartCoroutine(InternetChecker());
    StartCoroutine(CheckForReady());
}

void RewardButtonScript::SetActive(bool value) {
    if (Button* b = button.get()) b->interactable = connected && !connecting && value;
}

Routine RewardButtonScript::CheckForReady() {
    for (;;) {
        isAllowUpdate();
        SetActive(isAllow);
        co_await Wait(updateTime);
    }
}

void RewardButtonScript::isAllowUpdate() {
    TimeManager* clock = timeManager.get();
    if (!clock) return;
    const auto ready = [this] {
        isAllow = true;
        if (Text* t = timerText.get()) t->text.clear();
    };
    if (clock->lastTime == -1) return ready();
    const int delta = clock->currentTime - clock->lastTime;
    // A negative difference means that the time of day has started again after midnight; the wait
    // then counts as over.
    if (delta < 0 || delta >= timeToActive) return ready();
    isAllow = false;
    SetTimerText(static_cast<float>(delta));
}

void RewardButtonScript::SetTimerText(float time) {
    Text* t = timerText.get();
    if (!t) return;
    float r = timeToActive - time;
    if (r <= 0) {
        t->text.clear();
        return;
    }
    // With timeToActive 600 and time 475, r is 125: two passes leave 5, shown as 2:05.
    int minutes = 0;
    while (r >= 60 && minutes < kMinuteLimit) {
        ++minutes;
        r -= 60;
    }
    const int seconds = static_cast<int>(r);
    t->text = std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void RewardButtonScript::GetReward() {
    if (admanager* ads = admanager::instance.get()) ads->ShowRewardedVideAdGeneric(0);
}

void RewardButtonScript::Reward() {
    // Adds to the count that UpdateShellsUI() loaded; without that load, the save below could
    // replace the stored total with a smaller one.
    shells += rewardAmount;
    PlayerPrefs::SetInt("shells", shells);
    PlayerPrefs::Save();
    if (Text* t = textShells.get()) t->text = std::to_string(shells);
    if (TimeManager* clock = timeManager.get()) clock->UpdateLastTime();
    SetActive(isAllow);
    Log::Info("Get Reward");
}

void RewardButtonScript::Clear() {
    if (TimeManager* clock = timeManager.get()) clock->lastTime = -1;
    // Removes every preference and not just the shells, so the addresses in NetworkSettings return
    // to their defaults as well.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    UpdateShellsUI();
    isAllowUpdate();
    SetActive(isAllow);
}

Routine RewardButtonScript::InternetChecker() {
    for (;;) {
        CheckInternerConnection();
        co_await Wait(intenterCheckTime);
    }
}

void RewardButtonScript::CheckInternerConnection() {
    if (updating_) return;
    // Lets one update run at a time. It is set before the coroutine starts, because a cached
    // answer clears it inside UpdateConnection().
    updating_ = true;
    StartCoroutine(UpdateConnection());
}

Routine RewardButtonScript::UpdateConnection() {
    const InternetStatus status = InternetConnection::TestConnection();
    if (status != InternetStatus::Connecting) {
        connected = status == InternetStatus::Connected;
        updating_ = false;
        co_return;
    }
    // While this is set, SetActive() keeps the button disabled. updating_ also stays true through
    // the wait, until a follow-up gets a definite answer.
    connecting = true;
    while (InternetConnection::probeRunning()) co_await NextFrame();
    connecting = false;
    // The follow-up reads the probe's answer from the cache.
    gettingReward = StartCoroutine(UpdateConnection());
}

std::string RewardButtonScript::IntToTime(int i) { return TimeConverter::IntToTime(i); }
int RewardButtonScript::TimeToSeconds(const std::string& time) { return TimeConverter::TimeToSeconds(time); }
