#pragma once
// The spawner that feeds the sea around the raft. Before its first frame it orders its entries
// by spawnPercent, highest first (a stable sort, so equal chances keep the designer's order),
// lets its settings place it, and starts its waves. Each wave, once the player record's quest is
// 3 or more, draws N objects (minAtTime up to maxAtTime - 1) and picks N templates by walking the
// entries in turn, accepting each with its chance; each copy becomes a child of the spawner at a
// random point of the width x height rectangle around it and is handed to the settings. Then it
// waits delay +- delayBias seconds and begins the next wave; the wait comes also when nothing
// was spawned. It keeps no list of its objects: the settings' lifetime removes them.
//
// A wave whose entries cannot be chosen (no entry, or no entry with a positive chance) is
// skipped with a log line instead of picking for ever. Copies of an empty template are skipped.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "ocean/BaseSpawnerSettings.h"
#include "ocean/SpawnObject.h"

class MYSpawner : public engine::Component {
public:
    static constexpr int kQuestToSpawn = 3;

    std::shared_ptr<BaseSpawnerSettings> spawnerSettings;
    std::vector<SpawnObject> spawnObjects;

    void Start() override;

    // True when a wave can choose templates at all.
    bool CanChoose() const;

private:
    engine::Routine Spawn();
    void SpawnWave();
};
