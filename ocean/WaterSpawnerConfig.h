#pragma once
// The settings of a spawner at sea. The spawner stands at `relativeTO.distance` from the scene
// object named `relativeTO.relativeName`, and every object it makes drifts with a constant
// velocity of speed x (-distance.x, 0, -distance.y): the offset's second component steers the
// drift along z, and the vector is not normalised, so its length scales the drift speed.
#include "ocean/BaseSpawnerSettings.h"
#include "ocean/SpawnerRelative.h"

class WaterSpawnerConfig : public BaseSpawnerSettings {
public:
    float speed = 0.0f;            // drift speed factor of every spawned object
    SpawnerRelative relativeTO;    // where the spawner sits

    ESpawnerType Type() const override { return ESpawnerType::Water; }
    // Moves the spawner to the named object's world position plus the offset. When no active
    // object has that name the spawner stays where it is.
    void SetupSpawner(engine::GameObject* spawnerGO) override;
    // Adds a WaterSpawnObject with the speed and the drift direction, then schedules the
    // destruction after `lifetime` seconds.
    void SetupSpawnedObject(engine::GameObject* spawned) override;

    // The drift direction every spawned object gets: (-distance.x, 0, -distance.y).
    engine::Vector3 DriftDirection() const;
};
