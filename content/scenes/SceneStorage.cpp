#include "content/scenes/SceneStorage.h"

#include "menus/MenuHooks.h"

#include <string>

#include "building/BuildingController.h"
#include "building/BuildingManager.h"
#include "content/items/ItemContent.h"
#include "engine/Engine.h"
#include "engine/core/Find.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"
#include "menus/MenuHooks.h"
#include "platform/weather/WeatherSystem.h"
#include "player/Unit.h"
#include "storage/StorageController.h"

using namespace engine;

namespace content {

namespace {

constexpr const char* kBaseBlock = "BaseWoodBlock";

// The catalogue item whose template is `prefab`, or -1.
int ItemOfPrefab(const std::string& prefab) {
    for (const ItemDefinition& def : ItemDefinitions())
        if (def.prefab == prefab) return def.itemID;
    return -1;
}

// The raft's own blocks are copies of block templates named after their block ("Foundation",
// "Ladder"; the base block is a foundation): they get the id of the item built from that template,
// so that a save records them as the player's own blocks would be.
void MarkBuiltInBlocks(BuildingController& raft) {
    Transform* root = raft.transform();
    for (int i = 0; i < root->childCount(); ++i) {
        GameObject* block = root->GetChild(i)->gameObject();
        UI_Item* item = block->GetComponent<UI_Item>();
        if (!item) continue;
        const bool base = block->name() == kBaseBlock;
        if (base) block->set_tag(std::string(StorageController::IgnoreSaveTag));
        if (int id = ItemOfPrefab("Block:" + (base ? std::string("Foundation") : block->name())); id >= 0) item->itemID = id;
    }
}

}  // namespace

void BuildStorageController(GameObject* player, GameObject* inventoryRoot) {
    BuildingManager* manager = FindObjectOfType<BuildingManager>();
    if (BuildingController* raft = FindObjectOfType<BuildingController>()) MarkBuiltInBlocks(*raft);
    WeatherSystem* weather = WeatherSystem::Instance();
    if (!weather) weather = GameObject::Create("WeatherSystem")->AddComponent<WeatherSystem>();

    GameObject* go = GameObject::Create("StorageController");
    go->SetActive(false);
    auto* storage = go->AddComponent<StorageController>();
    storage->FPSController = player;
    storage->FirstPersonCharacter = player;
    storage->unit = player ? player->GetComponent<Unit>() : nullptr;
    storage->UIInvertory = inventoryRoot ? inventoryRoot->GetComponent<UI_Inventory>() : nullptr;
    storage->watherSystem = weather;
    storage->parentBuilding = manager ? manager->gameObject() : nullptr;
    go->SetActive(true);
}

bool SaveRunningGame() {
    StorageController* storage = StorageController::Instance();
    return storage && storage->Save();
}

void InstallMenuHooks() {
    MenuHooks::save = [] { return SaveRunningGame(); };
    MenuHooks::newGameReset = [] { StorageController::NewGame(); };
    MenuHooks::daysSurvived = [] {
        StorageController* storage = StorageController::Instance();
        return storage ? storage->Stats().day : FileManager::GetPlayerStatsFromFile().day;
    };
}

}  // namespace content
