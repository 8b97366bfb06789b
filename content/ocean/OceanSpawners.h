#pragma once
// The sea's resources and volumes as content. spawners.json in the data folder lists the sea
// spawners:
//   {"waterSpawners": [{"name", "reference": {"name", "position": [x, y, z]},
//     "relativeTO": {"relativeName", "distance": [x, y, z]}, "speed", "delay", "delayBias",
//     "minAtTime", "maxAtTime", "lifetime", "width", "height",
//     "spawnObjects": [{"bundle": <an "Ocean" bundle's name>, "spawnPercent"}]}]}
// Every key is required and no other key is allowed. A spawner stands at `distance` from its
// reference object and its resources drift along (-distance.x, 0, -distance.y) x speed, so the
// reference object sits `distance.y` below the water to keep the spawner at the water line.
// A bad file is a bug in shipped content: the game refuses to start and names the entry.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "ocean/WaterSpawnerConfig.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

struct WaterSpawnerEntry {
    std::string bundle;
    float spawnPercent = 0;
};

struct WaterSpawnerDefinition {
    std::string name;
    std::string referenceName;
    engine::Vector3 referencePosition{0, 0, 0};
    std::shared_ptr<WaterSpawnerConfig> config;
    std::vector<WaterSpawnerEntry> spawnObjects;
};

// Reads and checks the spawners' text; false with a reason naming `source` and the entry.
bool ParseWaterSpawners(std::string_view json, std::string_view source, std::vector<WaterSpawnerDefinition>& out,
                        std::string& problem);
// Reads spawners.json from the data folder (after the item catalogue, whose bundles it names).
bool LoadWaterSpawners(std::string& problem);
const std::vector<WaterSpawnerDefinition>& WaterSpawnerDefinitions();

// A spawner with its reference object (made when no active object has that name), its
// templates and its shared settings. Returns the spawner's object.
engine::GameObject* BuildWaterSpawner(const WaterSpawnerDefinition& def);
// The sea's trigger volume: layer 2, tagged "Water", from the sea floor to the water line,
// all around the raft.
engine::GameObject* BuildSeaVolume();
// The kill volume far below the sea floor; a fallen player is put back on `raft`.
engine::GameObject* BuildDropObjectDestroyer(engine::Transform* raft);
// Everything above for the ocean scene: the spawners of the loaded file, the sea volume and the
// destroyer.
void BuildSeaResources(engine::Transform* raft);

}  // namespace content
