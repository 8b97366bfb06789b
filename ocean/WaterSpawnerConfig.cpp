/*
 * Places a spawner at an offset from a named scene object, then uses that same offset to aim what
 * it spawns.
 */
#include "ocean/WaterSpawnerConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ocean/WaterSpawnObject.h"

using namespace engine;

void WaterSpawnerConfig::SetupSpawner(GameObject* spawnerGO) {
    if (!spawnerGO) return;
    GameObject* relative = GameObject::Find(relativeTO.RelativeName());
    if (!relative) return;
    spawnerGO->transform()->set_position(relative->transform()->position() + relativeTO.Distance());
}

// A distance of (3, 5, 2) gives (-3, 0, -5); its z of 2 affects only where the spawner stands.
Vector3 WaterSpawnerConfig::DriftDirection() const {
    const Vector3& d = relativeTO.Distance();
    return {-d.x, 0.0f, -d.y};
}

void WaterSpawnerConfig::SetupSpawnedObject(GameObject* spawned) {
    if (!spawned) return;
    auto* drift = spawned->AddComponent<WaterSpawnObject>();
    drift->set_Speed(speed);
    drift->set_Direction(DriftDirection());
    BaseSpawnerSettings::SetupSpawnedObject(spawned);
}
