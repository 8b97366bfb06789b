#include "content/Content.h"

#include "content/audio/GameSounds.h"
#include "content/building/BlockTemplates.h"
#include "content/building/BuildingTools.h"
#include "content/building/RaftPlot.h"
#include "content/items/ItemContent.h"
#include "content/player/AttributeAssets.h"
#include "content/prefabs/FirstPersonCharacter.h"
#include "content/scenes/Scenes.h"
#include "content/tools/HookTemplates.h"
#include "content/tools/RodTemplates.h"

namespace content {

bool RegisterAll(std::string& problem) {
    problem.clear();
    if (!LoadAttributeAssets(problem)) return false;
    if (!LoadItemCatalogue(problem)) return false;
    RegisterSounds();
    RegisterFirstPersonCharacter();
    RegisterBlockTemplates();
    RegisterHammerTemplate();
    RegisterHookTemplate();
    RegisterRodTemplate();
    InstallBuildingLinks();
    RegisterScenes();
    return true;
}

std::string FirstScene() { return "Ocean"; }

namespace {
int raftBlocks = kDefaultRaftBlocks;
}

void SetRaftBlocks(int blocks) { raftBlocks = blocks; }
int RaftBlocks() { return raftBlocks; }

}  // namespace content
