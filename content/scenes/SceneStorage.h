#pragma once
// Wires the storage controller into a game scene: the raft's own blocks are marked with the
// items they are (the scene builds them from block templates, not from the catalogue), the base
// block is kept out of the save (it is always built with the raft and stays where it is), a
// weather and time-of-day system is added when the scene has none, and the controller is created
// with its designer references, so that it loads the saved game as it wakes.
namespace engine {
class GameObject;
}

namespace content {

void BuildStorageController(engine::GameObject* player, engine::GameObject* inventoryRoot);

// Saves the running game, when a scene with a storage controller is loaded (leaving the game by
// closing the window or on a termination signal). False when there is nothing to save or the
// save failed.
bool SaveRunningGame();

// Gives the menus the storage controller's save, new game and days survived.
void InstallMenuHooks();

}  // namespace content
