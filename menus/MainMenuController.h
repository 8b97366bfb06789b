#pragma once
// The main menu scene's controller: new game, continue, settings (music volume and swipe
// sensitivity), exit, and the consent panel shown again every second until it is answered.
// Designers bind the buttons and sliders to the handlers below.
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "persistence/SaveRecords.h"

class MainMenuController : public engine::Component {
public:
    static MainMenuController* instance;
    // Seconds between the scene-loading panel and the continued game.
    static constexpr float kContinueDelay = 2.7f;
    static constexpr int kNewGameBuildIndex = 1;
    static constexpr int kContinueBuildIndex = 3;

    std::shared_ptr<engine::AudioMixer> mixer;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::GameObject> exitPanel;
    engine::Ref<engine::GameObject> newGamePanel;
    engine::Ref<engine::GameObject> sceneLoadPanel;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Slider> sensitivitySlider;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::GameObject> panelGDPR;
    PlayerStats stats;

    // Becomes the instance, starts the consent check, makes sure the record's file exists,
    // disables continue before the first game, sets first-run preferences and the volume.
    void Start() override;
    void OnDestroy() override;

    // The new-game button: a first game starts at once, otherwise the confirmation panel shows.
    void OnNewGamePanel();
    // Deletes the player record, resets the island buildings and loads the new-game scene.
    void NewGame();
    // Shows the loading panel, puts the player back on the raft and loads the continue scene
    // 2.7 seconds later.
    void Continue();
    void OnSettingPanel();
    void SetSound();
    void SetSensitivity();
    void OnExitPanel();
    void Exit();
    // "settings", "exit" or "new_game" hides that panel; any other value does nothing.
    void OnBack(const std::string& panel);
    void SetVolume(float value);
    // The consent panel's answer: remembered, so the panel stops coming back.
    void OnConsentAnswer(bool agreed);

private:
    engine::Routine CheckConsent();
    engine::Routine LoadAfter(float seconds, int buildIndex);
};
