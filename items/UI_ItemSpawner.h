#pragma once
// Keeps one item object present at a spot: whenever nothing is spawned (never, or the spawned
// object was taken), it waits a random time, draws a number from 0 to 99 and spawns the first
// possible item whose threshold reaches the draw. Thresholds are cumulative and ascending; a
// draw above every threshold spawns nothing, and a new wait begins the next frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "items/UI_ItemsList.h"

class UI_ItemSpawner : public engine::Component {
public:
    engine::Ref<UI_ItemsList> itemList;
    engine::Ref<engine::Transform> spawnPos;
    std::vector<int> possibleItems;    // item ids
    std::vector<int> chanceOfItems;    // thresholds 0..99, parallel to possibleItems
    float minSpawnDelay = 50.0f;
    float maxSpawnDelay = 500.0f;
    bool spawnOnce = false;            // not consulted
    engine::Ref<engine::GameObject> spawnedObj;
    bool cooldown = false;             // a wait is running

    void Update() override;
    // The end of a wait: spawns the item picked for `draw` (0..99) at spawnPos, with the
    // template's own rotation, and remembers it; nothing when no threshold reaches the draw.
    void Spawn(int draw);

    // The index of the first threshold at or above `draw`, or -1 when there is none (also past
    // the end of the shorter of the two lists).
    static int PickIndex(const std::vector<int>& chances, int draw);

private:
    engine::Routine SpawnAfterDelay();
};
