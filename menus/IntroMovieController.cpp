/*
 * Hides the loading panel at the start, and on the way into the intro scene requests the load
 * before it swaps the music for the panel.
 */
#include "menus/IntroMovieController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

void IntroMovieController::Start() {
    if (engine::GameObject* panel = loadPanel.get(); panel && panel->activeSelf()) panel->SetActive(false);
}

void IntroMovieController::LoadIntroScene() {
    engine::SceneManager::LoadScene("IntroScene");
    ShowLoadPanel();
}

void IntroMovieController::ShowLoadPanel() {
    engine::GameObject* panel = loadPanel.get();
    // The panel's own state is the guard, so a repeated call returns before it touches the music.
    if (!panel || panel->activeSelf()) return;
    if (engine::AudioSource* music = sceneMusic.get()) music->Stop();
    panel->SetActive(true);
}

void skipbutton::Skip() { engine::SceneManager::LoadScene("introscene"); }
