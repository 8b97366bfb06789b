/*
 * Brings the game's content up at start and answers a few questions about how to start.
 * RegisterAll runs the loaders that can fail first and stops at the first failure, so none of the
 * templates, hooks and scenes after them is registered on broken data. The scene names and the
 * raft size are plain values kept in memory, while SetPlayerQuest changes the saved records
 * themselves.
 */
#include "content/Content.h"

#include "content/audio/GameSounds.h"
#include "content/building/BlockTemplates.h"
#include "content/building/BuildingTools.h"
#include "content/building/RaftPlot.h"
#include "content/creatures/IslandCreatures.h"
#include "content/creatures/Sharks.h"
#include "content/crafting/CraftingContent.h"
#include "content/islands/TravelContent.h"
#include "content/items/ItemContent.h"
#include "content/ocean/OceanSpawners.h"
#include "content/ocean/ResourceTemplates.h"
#include "content/player/AttributeAssets.h"
#include "content/prefabs/FirstPersonCharacter.h"
#include "content/scenes/SceneStorage.h"
#include "content/scenes/Scenes.h"
#include "content/tools/AxeTemplate.h"
#include "content/tutorial/TutorialContent.h"
#include "content/tools/SpearTemplate.h"
#include "persistence/FileManager.h"
#include "content/tools/HookTemplates.h"
#include "content/tools/RodTemplates.h"
#include "storage/StorageController.h"

namespace content {

bool RegisterAll(std::string& problem) {
    // Cleared first so that a reason left from an earlier call does not outlive a success.
    problem.clear();
    if (!LoadAttributeAssets(problem)) return false;
    if (!LoadItemCatalogue(problem)) return false;
    if (!LoadCraftingContent(problem)) return false;
    if (!LoadWaterSpawners(problem)) return false;
    if (!LoadTutorialContent(problem)) return false;
    // The steps from here on report no failure, so anything that can refuse to start the game
    // belongs above.
    RegisterSounds();
    RegisterFirstPersonCharacter();
    RegisterBlockTemplates();
    RegisterHammerTemplate();
    RegisterAxeTemplate();
    RegisterSpearTemplate();
    RegisterResourceTemplates();
    RegisterIslandTemplates();
    RegisterHookTemplate();
    RegisterRodTemplate();
    InstallBuildingLinks();
    InstallMenuHooks();
    InstallTravelHooks();
    RegisterSharkTemplates();
    RegisterIslandCreatureTemplates();
    RegisterTutorialTemplates();
    InstallTutorialLinks();
    RegisterScenes();
    return true;
}

std::string FirstScene() { return "Ocean"; }
std::string PlayerStartScene() { return "IntroScene"; }

namespace {
// Held in memory only: each run begins again with kDefaultRaftBlocks until SetRaftBlocks is
// called.
int raftBlocks = kDefaultRaftBlocks;
}

void SetRaftBlocks(int blocks) { raftBlocks = blocks; }
int RaftBlocks() { return raftBlocks; }

// Works by reading the whole record, changing one field and writing it all back, which is why a
// record that could not be read must stop it.
bool SetPlayerQuest(int quest, std::string& problem) {
    SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
    // Writing over a damaged record would throw away what may still be recovered from it.
    if (read.source == SaveSource::DefaultUnreadable || read.source == SaveSource::DefaultInaccessible) {
        problem = "the player record cannot be read, so it is left as it is";
        return false;
    }
    // A record that has not had its first load would be reset to quest 1 by it: start the new
    // game here, raft and all, so that the quest asked for is the one played.
    if (read.record.isFirstPlay) {
        StorageController::ApplyNewGameValues(read.record);
        ObjectStorage raft = FileManager::GetObjectsFromFile();
        // Only the blocks are emptied; whatever else was read with them is written back.
        raft.blocks.clear();
        FileManager::SaveObjects(raft);
    }
    // Set after the new-game values, so that they cannot replace the quest asked for.
    read.record.quest = quest;
    if (!FileManager::SavePlayerStats(read.record)) {
        problem = "the player record could not be saved";
        return false;
    }
    return true;
}

}  // namespace content
