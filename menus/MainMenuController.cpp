/*
 * Runs the main menu around a copy of the player record, which new game and continue read again
 * before they act. Start applies the stored preferences and launches a consent poll that runs
 * beside the button handlers. A new game loads its scene at once, while continue waits in a
 * coroutine behind the loading panel. Slider and volume work goes through menu_settings, and
 * resets, advertisements and the consent answer go through MenuHooks.
 */
#include "menus/MainMenuController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "menus/MenuHooks.h"
#include "menus/MenuSettings.h"
#include "persistence/FileManager.h"

using engine::PlayerPrefs;
using namespace menu_settings;

MainMenuController* MainMenuController::instance = nullptr;

namespace {
void Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* go = panel.get()) go->SetActive(shown);
}
}  // namespace

void MainMenuController::Start() {
    // The first controller to start holds the place; a later one leaves it alone, and OnDestroy
    // clears it only for its holder.
    if (!instance) instance = this;
    StartCoroutine(CheckConsent());
    engine::Log::Info(FileManager::PathOf(FileManager::PlayerStatsFile).string());
    stats = FileManager::GetPlayerStatsFromFile();
    WriteBackPlayerRecord();
    if (stats.isFirstPlay)
        if (engine::Button* button = continueButton.get()) button->interactable = false;
    // The stored number runs against the key's name: 0 means the first run is still to be set up,
    // 1 that it is done. Without the mark, each start would put the sensitivity back to 1.
    if (PlayerPrefs::GetInt(kIsFirstPlay) == 0) {
        PlayerPrefs::SetInt(kIsFirstPlay, 1);
        PlayerPrefs::SetFloat(kSwipeSensitivity, 1.0f);
    }
    menu_settings::ApplyStoredSettings(mixer);
    SetVolume(PlayerPrefs::GetFloat(kMusicValue));
}

void MainMenuController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Routine MainMenuController::CheckConsent() {
    // The loop goes on after the answer too, only without showing the panel. An unanswered panel
    // hidden by other means is back within about a second.
    for (;;) {
        if (PlayerPrefs::GetInt(kConsentAnswered) != 1) Show(panelGDPR, true);
        co_await engine::Wait(1.0f);
    }
}

void MainMenuController::OnConsentAnswer(bool agreed) {
    // Stored before the panel is hidden, because CheckConsent shows it again for as long as this
    // is not 1.
    PlayerPrefs::SetInt(kConsentAnswered, 1);
    PlayerPrefs::SetInt("consent_personalised_ads", agreed ? 1 : 0);
    PlayerPrefs::Save();
    MenuHooks::ConsentAnswered(agreed);
    Show(panelGDPR, false);
}

void MainMenuController::OnNewGamePanel() {
    stats = FileManager::GetPlayerStatsFromFile();
    if (stats.isFirstPlay) {
        NewGame();
        return;
    }
    Show(newGamePanel, true);
}

void MainMenuController::NewGame() {
    // The reset comes before the load, so the old game's saves are dealt with when the new scene
    // starts.
    MenuHooks::NewGameReset();
    engine::SceneManager::LoadScene(kNewGameBuildIndex);
}

void MainMenuController::Continue() {
    Show(sceneLoadPanel, true);
    SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
    stats = read.record;
    stats.location = -1;
    // A record that could not be read is not replaced by a default one here; the game scene
    // deals with it as it loads.
    if (read.source != SaveSource::DefaultUnreadable && read.source != SaveSource::DefaultInaccessible)
        FileManager::SavePlayerStats(stats);
    MenuHooks::ShowGenericVideoAd();
    StartCoroutine(LoadAfter(kContinueDelay, kContinueBuildIndex));
}

engine::Routine MainMenuController::LoadAfter(float seconds, int buildIndex) {
    co_await engine::Wait(seconds);
    engine::SceneManager::LoadScene(buildIndex);
}

void MainMenuController::OnSettingPanel() {
    Show(settingPanel, true);
    ShowSettings(soundSlider.get(), sensitivitySlider.get());
}

void MainMenuController::SetSound() { menu_settings::SetSound(mixer, soundSlider.get()); }
void MainMenuController::SetSensitivity() { menu_settings::SetSensitivity(sensitivitySlider.get()); }
void MainMenuController::OnExitPanel() { Show(exitPanel, true); }
void MainMenuController::Exit() { engine::Application::Quit(); }
void MainMenuController::SetVolume(float value) { menu_settings::SetVolume(mixer, value); }

void MainMenuController::OnBack(const std::string& panel) {
    if (panel == "settings") Show(settingPanel, false);
    else if (panel == "exit") Show(exitPanel, false);
    else if (panel == "new_game") Show(newGamePanel, false);
}
