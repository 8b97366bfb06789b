/*
 * Schedules a spawned object's destruction up front, so nobody must track it.
 */
#include "ocean/BaseSpawnerSettings.h"

#include "engine/core/GameObject.h"

void BaseSpawnerSettings::SetupSpawnedObject(engine::GameObject* spawned) {
    if (!spawned) return;
    engine::Destroy(spawned, static_cast<float>(lifetime));
}
