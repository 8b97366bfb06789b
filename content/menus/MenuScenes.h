#pragma once
// The menu scenes and the in-game menu: their panels, buttons and sliders, bound to the menus'
// controllers.
#include <memory>

namespace engine {
class AudioMixer;
class GameObject;
}  // namespace engine

namespace content {

// The mixer the menus' volume drives; the music and ambience of every scene play through it.
std::shared_ptr<engine::AudioMixer> GameMixer();
// Sends every audio source of the loaded scenes to the game mixer.
void RouteSoundToGameMixer();

// The intro: a few title cards over the sea with music, a skip button, then the loading screen
// that loads the main menu.
void BuildIntroScene();
// The main menu over the sea: new game, continue, settings, exit, the intro, and the consent panel.
void BuildMainMenuScene();
// The in-game menu on a canvas of its own above the HUD: the menu button, the pause menu, the
// settings, the respawn panel, the island choice panel and the scene-loading panel.
engine::GameObject* BuildInGameMenu();

}  // namespace content
