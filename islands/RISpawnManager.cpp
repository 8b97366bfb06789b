/*
 * Looks up the chosen island's model once, on waking, and then draws spawn points from that
 * model's list, passing Collector to each draw.
 */
#include "islands/RISpawnManager.h"

#include "engine/core/Find.h"
#include "islands/TravelManager.h"

using namespace engine;

void RISpawnManager::Awake() {
    models.clear();
    for (MainIslandModel* m : FindObjectsOfType<MainIslandModel>(true)) models.emplace_back(m);
    models1 = models;
    TravelManager* travel = TravelManager::Instance();
    // Without a travel manager no model is set here, and ChangePoint then returns nullptr.
    if (!travel) return;
    for (auto& m : models1)
        if (MainIslandModel* island = m.get(); island && island->id == travel->IDButton) model = island;
}

GameObject* RISpawnManager::ChangePoint(GameObject*) {
    MainIslandModel* island = model.get();
    if (!island) return nullptr;
    return islands::DrawFreePoint(island->spawnPoints, Collector);
}
