#pragma once
// The storage controller: the one component of a game scene (the ocean scene, the island scene)
// that turns the three save files into the running game when the scene starts, and the running
// game back into the files when the game saves (Save: the menus, a finished quest, travel, the P
// key, leaving the game).
//
// When it is created (its designer references set before it wakes) it reads the three records,
// writes back any that did not come from its own file (so that all three exist from then on),
// resets the player record and the raft for a new game, and loads: the player's start values,
// the time of day, the inventory, and one second later the hotbar. On its first frame, when the
// scene's colliders are in the physics world, it rebuilds the saved raft into the first building
// of the scene (or the island buildings, grouped by their building number), linking each block.
//
// What a load does with data it cannot use:
//  - A player record that could not be read (damaged with no good backup, or unreadable) is not
//    a first play: the raft file is kept, the player starts from reset values, and the log says
//    so. A new default record only resets the raft when the file was really missing.
//  - A saved item or block id outside the catalogue is skipped with a log line; a stack count is
//    capped at what the inventory's slots can hold.
//  - A hotbar entry whose item is no longer in the inventory leaves that hotbar position empty.
//  - An empty raft record leaves the scene's own raft as it was built; a record with blocks
//    replaces the raft's blocks, except the children tagged "ignore_save".
//
// Save builds each record in memory and writes each file once, through FileManager's atomic save
// (a failure leaves the previous file and its backup in place). Children tagged "ignore_save" are
// never saved; a building tagged "plot" is saved with building number -1 and numbering goes on
// at 0 after it. A save in a scene whose record could not be read is refused by FileManager and
// reported here as false.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "persistence/FileManager.h"
#include "persistence/SaveRecords.h"

class Unit;
class UI_Inventory;
class WeatherSystem;
class BuildingController;

class StorageController : public engine::Component {
public:
    static constexpr std::string_view IslandsScene = "islands";
    static constexpr std::string_view PlotTag = "plot";
    static constexpr std::string_view IgnoreSaveTag = "ignore_save";
    static constexpr int kRespawnItem = 38;      // the hook a new life starts with
    static constexpr float kHotBarDelay = 1.0f;  // seconds between the inventory refill and the hotbar

    // Designer references.
    engine::Ref<engine::GameObject> FPSController;          // the player; carries the Unit
    engine::Ref<engine::GameObject> FirstPersonCharacter;   // not used by the operations below
    engine::Ref<UI_Inventory> UIInvertory;
    engine::Ref<WeatherSystem> watherSystem;                // WeatherSystem::Instance() when empty
    engine::Ref<Unit> unit;                                 // FPSController's Unit when empty
    engine::Ref<engine::GameObject> parentBuilding;         // carries the BuildingManager

    // The stored singleton; when none is stored, the first StorageController of the scene.
    static StorageController* Instance();

    // The records in memory. The setters ignore what they are given and re-read the file.
    const PlayerStats& Stats() const { return stats; }
    PlayerStats& Stats() { return stats; }
    void set_Stats(const PlayerStats&) { stats = FileManager::GetPlayerStatsFromFile(); }
    const ObjectStorage& Objects() const { return objects; }
    void set_Objects(const ObjectStorage&) { objects = FileManager::GetObjectsFromFile(); }
    const IslandObjectStorage& IslandObjects() const { return islandObjects; }
    void set_IslandObjects(const IslandObjectStorage&) { islandObjects = FileManager::GetIslandObjectsFromFile(); }

    void Awake() override;
    // Rebuilds the saved raft or island buildings (see above).
    void Start() override;
    // P saves.
    void Update() override;
    void OnDestroy() override;

    // The full save: the player record once (attributes, location, time of day, inventory,
    // hotbar) and the scene's objects file once. True when both writes succeeded.
    bool Save();
    // The parts of the save, each re-reading and writing its own file.
    bool SavePlayerStats();
    bool SaveObjects();
    bool SaveIslandObjects();
    bool SaveGameStats();
    bool SaveInvertory();
    bool SaveHotBarInventory();

    // The parts of the load.
    void Load();
    void LoadInventory();
    void LoadHotBarInventory();
    // Returns the number of blocks rebuilt.
    int LoadObjects();
    int LoadIslandsObjects();
    // Puts the first inventory slot holding item `index` onto hotbar position `hotBarIndex`;
    // nothing when no slot holds it.
    void FromInventoryToHotBar(int index, int hotBarIndex);

    // The values a new game starts from (quest 1, day 0, 7:00, full needs, no coins, ten slots,
    // isFirstPlay cleared); isRespawning, location, inventory and hotbar are left as they are.
    static void ApplyNewGameValues(PlayerStats& record);
    // New-game resets of the player record and the raft file.
    void ResetStats();
    void ResetObjects();

    // A new game, before its scene loads: deletes the player record (FileManager::Clear) and
    // empties the island buildings, so that the last game's buildings do not come back. False
    // (logged) when either failed.
    static bool NewGame();

    // What the last scene-start load gave (tests, the log).
    struct LoadReport {
        bool firstPlay = false;        // a new game: the record and the raft were reset
        bool recordUnreadable = false; // the player record could not be read: started from defaults
        int items = 0;                 // units put into the inventory
        int skipped = 0;               // saved entries dropped (unknown ids, capped counts)
        int blocks = 0;                // blocks rebuilt
    };
    const LoadReport& LastLoad() const { return report_; }

    // The records as the scene stands now (what Save would write).
    ObjectStorage CollectObjects() const;
    IslandObjectStorage CollectIslandObjects() const;

private:
    engine::Routine HotBarLater();
    Unit* PlayerUnit() const;
    WeatherSystem* Weather() const;
    BuildingController* FirstBuilding() const;
    bool InIslands() const;
    void CopyPlayerStats(PlayerStats& into) const;
    void CopyGameStats(PlayerStats& into) const;
    void CopyInventory(PlayerStats& into) const;
    void CopyHotBar(PlayerStats& into) const;
    engine::GameObject* BuildObject(const ObjectTransform& saved, engine::Transform* parent);
    void LogLoad() const;

    PlayerStats stats;
    ObjectStorage objects;
    IslandObjectStorage islandObjects;
    LoadReport report_;
    static inline engine::Ref<StorageController> instance;
};
