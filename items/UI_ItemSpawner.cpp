/*
 * Runs a wait-and-spawn cycle from Update, gated by two fields. The cooldown flag blocks a second
 * wait while one runs, and spawnedObj blocks new waits until the spawned object is gone. A draw
 * that spawns nothing leaves both clear, so the next Update starts over.
 */
#include "items/UI_ItemSpawner.h"

#include <algorithm>

#include "engine/core/Prefab.h"
#include "engine/math/Random.h"

using namespace engine;

void UI_ItemSpawner::Update() {
    if (cooldown || spawnedObj) return;
    cooldown = true;
    StartCoroutine(SpawnAfterDelay());
}

// The first match wins, so order matters: with thresholds 20 and 60, a draw of 20 gives index 0,
// 21 gives 1 and 61 gives -1.
int UI_ItemSpawner::PickIndex(const std::vector<int>& chances, int draw) {
    for (size_t i = 0; i < chances.size(); ++i)
        if (chances[i] >= draw) return static_cast<int>(i);
    return -1;
}

Routine UI_ItemSpawner::SpawnAfterDelay() {
    co_await Wait(Random::Range(minSpawnDelay, maxSpawnDelay));
    Spawn(Random::Range(0, 100));
    cooldown = false;
}

void UI_ItemSpawner::Spawn(int draw) {
    size_t usable = std::min(possibleItems.size(), chanceOfItems.size());
    std::vector<int> chances(chanceOfItems.begin(), chanceOfItems.begin() + static_cast<long>(usable));
    int index = PickIndex(chances, draw);
    if (index < 0) return;
    UI_ItemsList* list = itemList.get();
    UI_Item* item = list ? list->Get(possibleItems[static_cast<size_t>(index)]) : nullptr;
    if (!item) return;
    Transform* at = spawnPos.get() ? spawnPos.get() : transform();
    spawnedObj = Instantiate(item->gameObject(), at->position(), item->transform()->rotation());
}
