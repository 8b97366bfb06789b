#pragma once
// Where the command line's --new-game and --continue start the game: the same starts the main
// menu's buttons make, without the intro and the menu in front of them.
#include <string>

namespace content {

// A new game: the last game's player record is deleted as the menu's new game deletes it, and
// the scene to load is returned in `scene`. False with a reason when the record could not be
// deleted (the old game would come back).
bool StartNewGame(std::string& scene, std::string& problem);
// The scene a continued game loads, with the saved game as it is.
std::string ContinueScene();

}  // namespace content
