#include "content/GameStart.h"

#include "storage/StorageController.h"

namespace content {

bool StartNewGame(std::string& scene, std::string& problem) {
    // The same reset as the menu's new game: the player record goes, the island buildings too.
    if (!StorageController::NewGame()) {
        problem = "the last game could not be cleared away (see the log above)";
        return false;
    }
    scene = "Ocean";
    return true;
}

std::string ContinueScene() { return "Ocean"; }

}  // namespace content
