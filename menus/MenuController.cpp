/*
 * Drives the in-game menu, the respawn panel and the delayed scene changes. Update turns a lost
 * focus or Escape into opening or closing panels, and reads a pointer flag that LateUpdate left
 * the frame before. Opening a panel here frees the pointer, and Continue locks it again. Leaving
 * for the main menu and respawning share one path: show the loading panel, set changingScene_,
 * then let LoadAfter wait and load. While that flag is set, neither Escape nor a lost focus opens
 * the menu.
 */
#include "menus/MenuController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "menus/MenuHooks.h"
#include "menus/MenuSettings.h"
#include "persistence/FileManager.h"
#include "platform/input/DesktopControls.h"

using engine::PlayerPrefs;

namespace {
void Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* go = panel.get()) go->SetActive(shown);
}
bool Shown(const engine::Ref<engine::GameObject>& panel) {
    engine::GameObject* go = panel.get();
    return go && go->activeSelf();
}
// A missing file counts as readable here: its default record may be written, as there is no saved
// place to overwrite. Only damaged or inaccessible files are kept from being replaced.
bool Readable(SaveSource source) {
    return source != SaveSource::DefaultUnreadable && source != SaveSource::DefaultInaccessible;
}
}  // namespace

void MenuController::Start() {
    stats = FileManager::GetPlayerStatsFromFile();
    menu_settings::ApplyStoredSettings(mixer);
    SetVolume(PlayerPrefs::GetFloat(menu_settings::kMusicValue));
}

void MenuController::Update() {
    // A window that loses the focus pauses the game, unless the player turned that off.
    const bool focused = engine::Application::isFocused();
    // True only in the frame where the focus goes. wasFocused_ begins as true, so a scene that
    // starts in an unfocused window counts as a loss in its first Update.
    const bool lostFocus = wasFocused_ && !focused;
    // Updated before any return, so a loss that comes while the respawn panel shows is used up and
    // does not open the menu later.
    wasFocused_ = focused;
    if (lostFocus && menu_settings::Switch(DesktopControls::kPauseOnFocusLoss, true) && !changingScene_ &&
        !Shown(respawnPanel) && !Shown(menuPanel)) {
        OnMenuPanel();
        return;
    }
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (changingScene_ || Shown(respawnPanel)) return;
    // Settings are tested first because OnSettingPanel leaves the menu panel showing underneath.
    // With both open, the first Escape closes the settings and the second continues the game.
    if (Shown(settingPanel)) {
        OnBack("settings");
        return;
    }
    if (Shown(menuPanel)) {
        Continue();
        return;
    }
    // The frame before is what counts: a panel that Escape closed this frame may already have
    // locked the pointer again.
    if (pointerHeldByPanel_) return;
    OnMenuPanel();
}

void MenuController::LateUpdate() {
    // With the menu closed, a free and visible pointer is taken to mean that some other panel is
    // using it. Both conditions must hold, so the lock set by Continue is enough to clear the
    // flag.
    pointerHeldByPanel_ = !Shown(menuPanel) && engine::Cursor::lockState() != engine::CursorLockMode::Locked &&
                          engine::Cursor::visible();
}

void MenuController::OnMenuPanel() {
    Show(menuPanel, true);
    // The menu is used with the mouse: the pointer leaves the view and shows.
    engine::Cursor::set_lockState(engine::CursorLockMode::None);
    engine::Cursor::set_visible(true);
}

void MenuController::Continue() {
    Show(menuPanel, false);
    Show(settingPanel, false);
    engine::Cursor::set_lockState(engine::CursorLockMode::Locked);
    MenuHooks::ShowGenericVideoAd();
}

void MenuController::OnSettingPanel() {
    MenuHooks::ShowGenericVideoAd();
    Show(settingPanel, true);
    menu_settings::ShowSettings(soundSlider.get(), sensitivitySlider.get());
}

void MenuController::SetSound() { menu_settings::SetSound(mixer, soundSlider.get()); }
void MenuController::SetSensitivity() { menu_settings::SetSensitivity(sensitivitySlider.get()); }
void MenuController::OnBack(const std::string&) { Show(settingPanel, false); }

void MenuController::OnSave() {
    MenuHooks::Save();
    MenuHooks::ShowGenericVideoAd();
}

void MenuController::OnMainMenu() {
    // A second click during the delay would otherwise save again and start a second load.
    if (changingScene_) return;
    // Leaving for the main menu keeps the game: whoever quits through the menu finds it on
    // continue, saved or not before.
    MenuHooks::Save();
    ShowSceneLoadPanel();
    changingScene_ = true;
    StartCoroutine(LoadAfter(kSceneChangeDelay, "MainMenu"));
}

void MenuController::OnRespawnPanel() {
    SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
    stats = read.record;
    stats.isRespawning = true;
    stats.location = -1;
    // An unreadable record is still marked in stats, but its file stays as it is.
    if (Readable(read.source))
        FileManager::SavePlayerStats(stats);
    else
        engine::Log::Warning("The player record could not be read, so the new life is not written to it");
    Show(menuPanel, false);
    Show(settingPanel, false);
    Show(respawnPanel, true);
    // The number comes from the storage controller's hook or, without one, from the record's day;
    // 12 days end the text with "Days survives 12".
    if (engine::Text* text = respawnDayText.get()) text->text = kRespawnText + std::to_string(MenuHooks::DaysSurvived());
    engine::Cursor::set_lockState(engine::CursorLockMode::None);
    engine::Cursor::set_visible(true);
}

void MenuController::Respawn() {
    if (changingScene_) return;
    ShowSceneLoadPanel();
    changingScene_ = true;
    StartCoroutine(LoadAfter(kSceneChangeDelay, "Ocean"));
}

void MenuController::ShowSceneLoadPanel() { Show(loadScenePanel, true); }

// The scene name is taken by value so that the coroutine owns it across the wait; a reference to
// the caller's temporary string would dangle by the time LoadScene runs.
engine::Routine MenuController::LoadAfter(float seconds, std::string scene) {
    co_await engine::Wait(seconds);
    engine::SceneManager::LoadScene(scene);
}

void MenuController::Exit() { engine::Application::Quit(); }
void MenuController::SetVolume(float value) { menu_settings::SetVolume(mixer, value); }
