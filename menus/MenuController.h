#pragma once
// The in-game menu of every game scene: the pause menu (Escape or the menu button) with
// continue, settings, save and the way back to the main menu; the respawn panel the player's
// death asks for; the island choice panel of travel; and the scene-loading panel shown before
// every scene change, which comes 2 seconds after it.
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "persistence/SaveRecords.h"
#include "player/RespawnPanel.h"

class MenuController : public engine::Component, public IRespawnPanel {
public:
    static constexpr float kSceneChangeDelay = 2.0f;
    // The respawn panel's text before the days survived (the line break belongs to it).
    static constexpr const char* kRespawnText = "Your journey is over\nDays survives ";

    std::shared_ptr<engine::AudioMixer> mixer;
    engine::Ref<engine::GameObject> menuPanel;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::GameObject> respawnPanel;
    engine::Ref<engine::GameObject> islandsPanel;
    engine::Ref<engine::GameObject> loadScenePanel;
    engine::Ref<engine::Text> respawnDayText;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Slider> sensitivitySlider;
    PlayerStats stats;

    // Reads the player record and applies the stored settings (volumes, window, field of view).
    void Start() override;
    // Escape opens the pause menu while the player looks around, and closes it (settings first)
    // while it is open. While another panel holds the pointer, Escape is that panel's. The window
    // losing the focus opens the pause menu too (unless the player turned that off).
    void Update() override;
    void LateUpdate() override;

    void OnMenuPanel();
    // Closes the pause menu and gives the view back to the mouse.
    void Continue();
    void OnSettingPanel();
    void SetSound();
    void SetSensitivity();
    // Hides the settings panel, whatever `panel` says.
    void OnBack(const std::string& panel);
    void OnSave();
    // Saves the game, shows the loading panel and loads "MainMenu" 2 seconds later.
    void OnMainMenu();
    // The player died: the record is marked for a new life on the raft and the panel shows the
    // days survived.
    void OnRespawnPanel() override;
    // Shows the loading panel and loads "Ocean" 2 seconds later, where the new life starts.
    void Respawn();
    void ShowSceneLoadPanel();
    engine::GameObject* GetIslandsPanel() const { return islandsPanel.get(); }
    void Exit();
    void SetVolume(float value);

private:
    engine::Routine LoadAfter(float seconds, std::string scene);
    bool changingScene_ = false;
    bool pointerHeldByPanel_ = false;   // at the end of the last frame
    bool wasFocused_ = true;
};
