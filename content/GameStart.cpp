#include "content/GameStart.h"

#include "persistence/FileManager.h"

namespace content {

bool StartNewGame(std::string& scene, std::string& problem) {
    if (!FileManager::Clear()) {
        problem = "the last game's player record could not be deleted (see the log above)";
        return false;
    }
    scene = "Ocean";
    return true;
}

std::string ContinueScene() { return "Ocean"; }

}  // namespace content
