#include "content/Content.h"

#include "content/audio/GameSounds.h"
#include "content/scenes/Scenes.h"

namespace content {

bool RegisterAll(std::string& problem) {
    problem.clear();
    RegisterSounds();
    RegisterScenes();
    return true;
}

std::string FirstScene() { return "Ocean"; }

}  // namespace content
