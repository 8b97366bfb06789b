#pragma once
// The records kept in the save files. Each public field is one JSON key of the same name; a new
// record holds the defaults below, which a read keeps for every key the file lacks.
#include <array>
#include <vector>

#include "engine/math/Math.h"

// One occupied inventory slot: the item id and the stack size.
struct InventoryItem {
    int id = 0;
    int count = 0;

    InventoryItem() = default;
    InventoryItem(int _id, int _count) : id(_id), count(_count) {}
    bool operator==(const InventoryItem&) const = default;
};

// A position and an Euler rotation in degrees (x, y, z each).
struct UnitTransform {
    std::array<float, 3> position{0.0f, 0.0f, 0.0f};
    std::array<float, 3> rotation{0.0f, 0.0f, 0.0f};

    UnitTransform() = default;
    UnitTransform(const engine::Vector3& _pos, const engine::Vector3& _rot)
        : position{_pos.x, _pos.y, _pos.z}, rotation{_rot.x, _rot.y, _rot.z} {}
    engine::Vector3 Position() const { return {position[0], position[1], position[2]}; }
    engine::Vector3 Rotation() const { return {rotation[0], rotation[1], rotation[2]}; }
    bool operator==(const UnitTransform&) const = default;
};

// One saved block or object: its template's item id, the number of the building it belonged to
// and that building root's local pose; the inherited position and rotation are the object's own,
// relative to the building root.
struct ObjectTransform : UnitTransform {
    int id = 0;
    int parentId = 0;
    UnitTransform parentTransform;

    ObjectTransform() = default;
    ObjectTransform(int _id, const engine::Vector3& _pos, const engine::Vector3& _rot, int _parentId,
                    const UnitTransform& _transform)
        : UnitTransform(_pos, _rot), id(_id), parentId(_parentId), parentTransform(_transform) {}
    bool operator==(const ObjectTransform&) const = default;
};

// The raft's objects ("ObjectStorage.json").
struct ObjectStorage {
    std::vector<ObjectTransform> blocks;
    bool operator==(const ObjectStorage&) const = default;
};

// The objects built on islands ("IslandsObjectStorage.json").
struct IslandObjectStorage {
    std::vector<ObjectTransform> blocks;
    bool operator==(const IslandObjectStorage&) const = default;
};

// The player record ("PlayerStats.json").
struct PlayerStats {
    int quest = 0;                      // current tutorial quest (a reset record starts at 1)
    int note = 0;                       // diary notes found
    int noteSeed = 0;                   // this game's order of the diary's notes (0: none drawn yet)
    float foodSatiety = 100.0f;
    float waterSatiety = 100.0f;
    float health = 100.0f;
    int coins = 0;                      // shells owned
    int inventoryItemsCount = 10;       // unlocked inventory slots
    int day = 1;                        // days played
    std::array<int, 2> time{7, 0};      // hour and minute of the time of day
    float fieldOfView = 60.0f;          // written, not read by the game
    bool isFirstPlay = true;            // the record has not been through its first load yet
    bool isRespawning = true;           // the next load starts a new life
    int location = -1;                  // -1 on the raft, else the island being visited
    std::vector<InventoryItem> inventory;   // one entry per occupied slot, in slot order
    std::array<int, 5> hotBar{-1, -1, -1, -1, -1};   // item id per hotbar slot, -1 for empty

    bool operator==(const PlayerStats&) const = default;
};
