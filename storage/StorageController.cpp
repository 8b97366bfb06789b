#include "storage/StorageController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "building/BuildingController.h"
#include "building/BuildingManager.h"
#include "building/IBlock.h"
#include "building/JunctionManager.h"
#include "engine/core/Find.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "items/UI_HotbarSlot.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"
#include "items/UI_Slot.h"
#include "persistence/PlayerLocation.h"
#include "platform/weather/WeatherSystem.h"
#include "player/AttributeNames.h"
#include "player/Unit.h"

using namespace engine;

namespace {

const char* SourceName(SaveSource source) {
    switch (source) {
    case SaveSource::File: return "file";
    case SaveSource::Backup: return "backup";
    case SaveSource::DefaultMissing: return "new record";
    case SaveSource::DefaultUnreadable: return "damaged";
    case SaveSource::DefaultInaccessible: return "unreadable";
    }
    return "?";
}

// Halves to even, as the coin count is stored.
int RoundCoins(float coins) { return static_cast<int>(std::nearbyint(coins)); }

UnitTransform LocalPose(const Transform* t) { return UnitTransform(t->localPosition(), t->localEulerAngles()); }

}  // namespace

StorageController* StorageController::Instance() {
    if (StorageController* stored = instance.get()) return stored;
    StorageController* found = FindObjectOfType<StorageController>();
    instance = found;
    return found;
}

void StorageController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

Unit* StorageController::PlayerUnit() const {
    if (Unit* u = unit.get()) return u;
    if (GameObject* player = FPSController.get()) return player->GetComponent<Unit>();
    return nullptr;
}

WeatherSystem* StorageController::Weather() const {
    if (WeatherSystem* w = watherSystem.get()) return w;
    return WeatherSystem::Instance();
}

bool StorageController::InIslands() const { return SceneManager::activeSceneName() == IslandsScene; }

BuildingController* StorageController::FirstBuilding() const {
    if (GameObject* parent = parentBuilding.get())
        if (BuildingManager* manager = parent->GetComponent<BuildingManager>())
            for (const auto& building : manager->buildings)
                if (BuildingController* b = building.get()) return b;
    return FindObjectOfType<BuildingController>();
}

void StorageController::Awake() {
    if (!instance.get()) instance = this;
    Log::Info(FileManager::PathOf(FileManager::PlayerStatsFile).string());

    const SaveRead<PlayerStats> record = FileManager::ReadPlayerStats();
    const SaveRead<ObjectStorage> raft = FileManager::ReadObjects();
    const SaveRead<IslandObjectStorage> islands = FileManager::ReadIslandObjects();
    stats = record.record;
    objects = raft.record;
    islandObjects = islands.record;
    // A record that came from its own file is on disk already; writing it back would only turn
    // the backup into a second copy of it.
    if (record.source != SaveSource::File) FileManager::SavePlayerStats(stats);
    if (raft.source != SaveSource::File) FileManager::SaveObjects(objects);
    if (islands.source != SaveSource::File) FileManager::SaveIslandsObjects(islandObjects);

    report_ = {};
    const bool unreadable =
        record.source == SaveSource::DefaultUnreadable || record.source == SaveSource::DefaultInaccessible;
    // The first load clears isFirstPlay, so a record on disk that still says first play while
    // some of its keys held the wrong type has most likely lost that key to the damage: it must
    // not wipe the raft as a new game would.
    const bool damagedFirstPlay = !unreadable && stats.isFirstPlay && record.defaultedKeys > 0 &&
                                  (record.source == SaveSource::File || record.source == SaveSource::Backup);
    if (damagedFirstPlay) {
        report_.recordUnreadable = true;
        Log::Warning("storage: the player record has " + std::to_string(record.defaultedKeys) +
                     " damaged keys and says first play; the raft file is kept and the player starts from "
                     "the start values");
        ResetStats();
    } else if (unreadable) {
        // A default record that stands in for a damaged or unreadable one says isFirstPlay, but
        // the player's raft is still on disk: keep it.
        report_.recordUnreadable = true;
        Log::Warning(std::string("storage: the player record could not be read (") + SourceName(record.source) +
                     "); the raft file is kept and the player starts from the start values");
        ResetStats();
    } else if (stats.isFirstPlay) {
        report_.firstPlay = true;
        ResetStats();
        ResetObjects();
    }
    Load();
}

void StorageController::Start() {
    report_.blocks = InIslands() ? LoadIslandsObjects() : LoadObjects();
    LogLoad();
}

void StorageController::Update() {
    if (Input::GetKeyDown(KeyCode::P)) Save();
}

void StorageController::LogLoad() const {
    Log::Info("storage: loaded " + std::to_string(report_.blocks) + " blocks, " + std::to_string(report_.items) +
              " items, quest " + std::to_string(stats.quest) + ", day " + std::to_string(stats.day) +
              ", time of day " + std::to_string(stats.time[0]) + ":" + (stats.time[1] < 10 ? "0" : "") +
              std::to_string(stats.time[1]) + (report_.firstPlay ? " (new game)" : "") +
              (report_.skipped ? ", " + std::to_string(report_.skipped) + " saved entries skipped" : ""));
}

// --- Resets ---

void StorageController::ApplyNewGameValues(PlayerStats& record) {
    record.quest = 1;
    record.note = 0;
    record.foodSatiety = record.waterSatiety = record.health = 100.0f;
    record.coins = 0;
    record.inventoryItemsCount = 10;
    record.day = 0;
    record.time = {7, 0};
    record.fieldOfView = 60.0f;
    record.isFirstPlay = false;
}

void StorageController::ResetStats() {
    stats = FileManager::GetPlayerStatsFromFile();
    ApplyNewGameValues(stats);
    FileManager::SavePlayerStats(stats);
}

void StorageController::ResetObjects() {
    objects = FileManager::GetObjectsFromFile();
    objects.blocks.clear();
    FileManager::SaveObjects(objects);
}

bool StorageController::NewGame() {
    bool ok = FileManager::Clear();
    IslandObjectStorage islands = FileManager::GetIslandObjectsFromFile();
    islands.blocks.clear();
    if (!FileManager::SaveIslandsObjects(islands)) ok = false;
    return ok;
}

// --- Load ---

void StorageController::Load() {
    // Outside the island scene the player is on the raft, whatever location the record kept: a game
    // saved on an island and continued starts on the raft, and the hook and the rod work there.
    if (!InIslands() && stats.location != -1) {
        Log::Info("storage: the record's location " + std::to_string(stats.location) + " is the raft's (-1) here");
        stats.location = -1;
    }
    PlayerLocation::Set(stats.location);
    // A new life starts with full needs, and the record says so at once: the game may be left
    // before the next save, and a continue must not bring back the values the last life died with.
    if (stats.isRespawning) stats.health = stats.waterSatiety = stats.foodSatiety = 100.0f;
    if (Unit* u = PlayerUnit()) {
        u->startHealth = stats.health;
        u->startWaterSatiety = stats.waterSatiety;
        u->startFoodSatiety = stats.foodSatiety;
        u->startCoins = stats.coins;
    }
    if (WeatherSystem* weather = Weather()) {
        weather->set_startHour(static_cast<float>(stats.time[0]));
        weather->set_startMinute(stats.time[1]);
        weather->set_daysPlayed(stats.day);
    }
    LoadInventory();
    FileManager::SavePlayerStats(stats);
}

void StorageController::LoadInventory() {
    UI_Inventory* inventory = UIInvertory.get();
    if (stats.isRespawning) {
        // A new life: the hook alone, and no hotbar.
        if (inventory && inventory->PickupItem(kRespawnItem)) ++report_.items;
        if (inventory) CopyInventory(stats);
        stats.isRespawning = false;
        stats.hotBar = {-1, -1, -1, -1, -1};
    } else if (inventory) {
        int room = 0;   // units the slots can still take, for any one item
        for (const InventoryItem& entry : stats.inventory) {
            const UI_Item* item = inventory->GetItem(entry.id);
            if (!item) {
                Log::Warning("storage: a saved inventory entry names item " + std::to_string(entry.id) +
                             ", which the catalogue does not have; it is skipped");
                ++report_.skipped;
                continue;
            }
            room = inventory->SlotCount() * std::max(1, item->maxStack);
            int count = entry.count;
            if (count > room) {
                Log::Warning("storage: a saved inventory entry holds " + std::to_string(count) + " of item " +
                             std::to_string(entry.id) + ", more than the slots can hold; " +
                             std::to_string(room) + " are taken");
                ++report_.skipped;
                count = room;
            }
            if (count > 0) report_.items += inventory->PickupItems(entry.id, count);
        }
    }
    StartCoroutine(HotBarLater());
}

Routine StorageController::HotBarLater() {
    co_await Wait(kHotBarDelay);
    LoadHotBarInventory();
}

void StorageController::LoadHotBarInventory() {
    for (int h = 0; h < static_cast<int>(stats.hotBar.size()); ++h)
        if (stats.hotBar[h] != -1) FromInventoryToHotBar(stats.hotBar[h], h);
}

void StorageController::FromInventoryToHotBar(int index, int hotBarIndex) {
    UI_Inventory* inventory = UIInvertory.get();
    if (!inventory) return;
    for (int i = 0; i < inventory->SlotCount(); ++i) {
        const UI_Item* item = inventory->allSlots(i);
        if (!item || item->itemID != index) continue;
        if (UI_Slot* slot = inventory->SlotAt(i)) slot->ToHotBar(hotBarIndex);
        return;
    }
    // The item is gone (used up, dropped): the hotbar position stays empty rather than showing
    // whatever the first slot holds.
}

GameObject* StorageController::BuildObject(const ObjectTransform& saved, Transform* parent) {
    UI_Inventory* inventory = UIInvertory.get();
    if (!inventory) inventory = FindObjectOfType<UI_Inventory>();
    const UI_Item* item = inventory ? inventory->GetItem(saved.id) : nullptr;
    if (!item) {
        Log::Warning("storage: a saved block names item " + std::to_string(saved.id) +
                     ", which the catalogue does not have; it is skipped");
        ++report_.skipped;
        return nullptr;
    }
    GameObject* copy = Instantiate(item->gameObject(), parent);
    if (!copy) return nullptr;
    copy->transform()->set_localPosition(saved.Position());
    copy->transform()->set_localEulerAngles(saved.Rotation());
    return copy;
}

int StorageController::LoadObjects() {
    objects = FileManager::GetObjectsFromFile();
    BuildingController* raft = FirstBuilding();
    if (!raft || objects.blocks.empty()) return 0;
    Transform* root = raft->transform();

    // The saved raft replaces the blocks the scene built, except those that are never saved.
    // The saved blocks join first, so that the building is never left empty (an empty building
    // takes its root down with it).
    std::vector<GameObject*> builtIn;
    for (int i = 0; i < root->childCount(); ++i)
        if (Transform* child = root->GetChild(i); child && !child->gameObject()->CompareTag(IgnoreSaveTag))
            builtIn.push_back(child->gameObject());

    int added = 0;
    JunctionManager::LinkBatch links(objects.blocks.size());
    for (const ObjectTransform& saved : objects.blocks) {
        GameObject* copy = BuildObject(saved, root);
        if (!copy) continue;
        // Each block is placed, joins the raft and has its junctions read while it is still in
        // the processor's cache: a pass over thousands of blocks afterwards would fetch each of
        // them from memory again, and cost more per block the larger the raft.
        Physics::PlaceNewColliders();
        if (IBlock* block = copy->GetComponent<IBlock>()) {
            raft->AddBlocks(std::span<IBlock* const>(&block, 1));
            ++added;
        }
        links.Add(copy->GetComponent<JunctionManager>());
    }
    if (added == 0) return 0;

    std::vector<IBlock*> gone;
    for (GameObject* go : builtIn) {
        if (JunctionManager* junctions = go->GetComponent<JunctionManager>()) junctions->DetachThis();
        if (IBlock* block = go->GetComponent<IBlock>(); block && raft->Contains(block)) gone.push_back(block);
    }
    if (!gone.empty()) raft->RemoveBlocks(gone);
    for (GameObject* go : builtIn) DestroyImmediate(go);

    Physics::SyncTransforms();
    links.Link();
    return added;
}

int StorageController::LoadIslandsObjects() {
    islandObjects = FileManager::GetIslandObjectsFromFile();
    GameObject* parent = parentBuilding.get();
    if (!parent || islandObjects.blocks.empty()) return 0;
    BuildingManager* manager = parent->GetComponent<BuildingManager>();

    std::vector<int> order;   // building numbers in the order they first appear
    for (const ObjectTransform& saved : islandObjects.blocks)
        if (std::find(order.begin(), order.end(), saved.parentId) == order.end()) order.push_back(saved.parentId);

    int built = 0;
    for (int parentId : order) {
        GameObject* building = GameObject::Create("building", parent->transform());
        std::vector<JunctionManager*> links;
        bool previousInRun = false;   // the record before this one had the same building number
        for (size_t i = 0; i < islandObjects.blocks.size(); ++i) {
            const ObjectTransform& saved = islandObjects.blocks[i];
            if (saved.parentId != parentId) {
                previousInRun = false;
                continue;
            }
            building->transform()->set_localPosition(saved.parentTransform.Position());
            building->transform()->set_localEulerAngles(saved.parentTransform.Rotation());
            GameObject* copy = BuildObject(saved, building->transform());
            // The first object of a run is the building's base, which is never linked.
            if (copy && previousInRun)
                if (JunctionManager* junctions = copy->GetComponent<JunctionManager>()) links.push_back(junctions);
            if (copy) ++built;
            previousInRun = true;
        }
        Physics::SyncTransforms();
        JunctionManager::AttachAll(links);
        BuildingController* controller = building->AddComponent<BuildingController>();
        if (manager) manager->buildings.push_back(controller);
    }
    return built;
}

// --- Save ---

void StorageController::CopyPlayerStats(PlayerStats& into) const {
    if (const Unit* u = PlayerUnit()) {
        into.foodSatiety = u->GetAttribute(AttributeNames::FoodSatiety);
        into.waterSatiety = u->GetAttribute(AttributeNames::WaterSatiety);
        into.health = u->GetAttribute(AttributeNames::Health);
        into.coins = RoundCoins(u->GetAttribute(AttributeNames::Coins));
    }
    into.location = PlayerLocation::Current();
}

void StorageController::CopyGameStats(PlayerStats& into) const {
    if (const WeatherSystem* weather = Weather()) {
        into.time = {weather->hourCounter(), weather->minuteCounter()};
        into.day = weather->daysPlayed();
    }
}

void StorageController::CopyInventory(PlayerStats& into) const {
    const UI_Inventory* inventory = UIInvertory.get();
    if (!inventory) return;
    into.inventory.clear();
    for (int i = 0; i < inventory->SlotCount(); ++i)
        if (const UI_Item* item = inventory->allSlots(i))
            into.inventory.emplace_back(item->itemID, inventory->allSlotsStack(i));
}

void StorageController::CopyHotBar(PlayerStats& into) const {
    const UI_Inventory* inventory = UIInvertory.get();
    if (!inventory) return;
    std::array<int, 5> hotBar{-1, -1, -1, -1, -1};
    for (int i = 0; i < inventory->SlotCount(); ++i) {
        const UI_Slot* slot = inventory->SlotAt(i);
        const UI_HotbarSlot* button = slot ? slot->hotSlot.get() : nullptr;
        const UI_Item* item = inventory->allSlots(i);
        if (!button || !item || button->slotID < 0 || button->slotID >= static_cast<int>(hotBar.size())) continue;
        hotBar[button->slotID] = item->itemID;
    }
    into.hotBar = hotBar;
}

bool StorageController::Save() {
    // One read of the record keeps what other systems wrote since (quest, notes, slots bought);
    // one write puts everything back.
    PlayerStats record = FileManager::GetPlayerStatsFromFile();
    CopyPlayerStats(record);
    CopyGameStats(record);
    CopyInventory(record);
    CopyHotBar(record);
    stats = record;
    bool ok = FileManager::SavePlayerStats(stats);
    if (InIslands()) {
        islandObjects = CollectIslandObjects();
        ok = FileManager::SaveIslandsObjects(islandObjects) && ok;
    } else {
        objects = CollectObjects();
        ok = FileManager::SaveObjects(objects) && ok;
    }
    Log::Info(std::string("storage: saved ") + std::to_string(InIslands() ? islandObjects.blocks.size()
                                                                          : objects.blocks.size()) +
              " blocks and " + std::to_string(stats.inventory.size()) + " inventory slots" + (ok ? "" : " (failed)"));
    return ok;
}

bool StorageController::SavePlayerStats() {
    stats = FileManager::GetPlayerStatsFromFile();
    CopyPlayerStats(stats);
    return FileManager::SavePlayerStats(stats);
}

bool StorageController::SaveGameStats() {
    stats = FileManager::GetPlayerStatsFromFile();
    CopyGameStats(stats);
    return FileManager::SavePlayerStats(stats);
}

bool StorageController::SaveInvertory() {
    stats = FileManager::GetPlayerStatsFromFile();
    CopyInventory(stats);
    return FileManager::SavePlayerStats(stats);
}

bool StorageController::SaveHotBarInventory() {
    stats = FileManager::GetPlayerStatsFromFile();
    CopyHotBar(stats);
    return FileManager::SavePlayerStats(stats);
}

bool StorageController::SaveObjects() {
    objects = CollectObjects();
    return FileManager::SaveObjects(objects);
}

bool StorageController::SaveIslandObjects() {
    islandObjects = CollectIslandObjects();
    return FileManager::SaveIslandsObjects(islandObjects);
}

namespace {

template <class Records>
void RecordBuilding(const BuildingController& building, int number, Records& into) {
    const Transform* root = building.transform();
    const UnitTransform rootPose = LocalPose(root);
    for (int i = 0; i < root->childCount(); ++i) {
        const Transform* child = root->GetChild(i);
        if (!child || child->gameObject()->CompareTag(StorageController::IgnoreSaveTag)) continue;
        const UI_Item* item = child->gameObject()->GetComponent<UI_Item>();
        if (!item) continue;   // not an item's copy: nothing to rebuild it from
        into.blocks.emplace_back(item->itemID, child->localPosition(), child->localEulerAngles(), number, rootPose);
    }
}

}  // namespace

ObjectStorage StorageController::CollectObjects() const {
    ObjectStorage out;
    int number = 0;
    for (const BuildingController* building : FindObjectsOfType<BuildingController>()) {
        if (building->gameObject()->CompareTag(PlotTag)) number = -1;
        RecordBuilding(*building, number, out);
        ++number;
    }
    return out;
}

IslandObjectStorage StorageController::CollectIslandObjects() const {
    IslandObjectStorage out;
    int number = 0;
    for (const BuildingController* building : FindObjectsOfType<BuildingController>()) RecordBuilding(*building, number++, out);
    return out;
}
