/*
 * Spawns waves from one endless coroutine: each pass checks the quest, makes at most one wave and
 * waits a random time. A wave picks all its templates first, then copies, places and hands over
 * each one. Start sorts the entries beforehand because every wave begins its walk at the front of
 * the list.
 */
#include "ocean/MYSpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "persistence/FileManager.h"

using namespace engine;

void MYSpawner::Start() {
    std::stable_sort(spawnObjects.begin(), spawnObjects.end(),
                     [](const SpawnObject& a, const SpawnObject& b) { return a.spawnPercent > b.spawnPercent; });
    if (spawnerSettings) spawnerSettings->SetupSpawner(gameObject());
    StartCoroutine(Spawn());
}

bool MYSpawner::CanChoose() const {
    return std::any_of(spawnObjects.begin(), spawnObjects.end(),
                       [](const SpawnObject& entry) { return entry.spawnPercent > 0; });
}

Routine MYSpawner::Spawn() {
    for (;;) {
        if (!spawnerSettings) co_return;
        // The record is kept in memory after its first read, so asking every wave costs no disk.
        if (FileManager::GetPlayerStatsFromFile().quest >= kQuestToSpawn) SpawnWave();
        float mean = spawnerSettings->Delay(), bias = spawnerSettings->DelayBias();
        co_await Wait(Random::Range(mean - bias, mean + bias));
    }
}

void MYSpawner::SpawnWave() {
    BaseSpawnerSettings& settings = *spawnerSettings;
    // The upper bound is excluded: limits of 2 and 5 give 2, 3 or 4 objects.
    int count = Random::Range(settings.MinAtTime(), settings.MaxAtTime());
    if (count <= 0) return;
    if (!CanChoose()) {
        Log::Warning("MYSpawner \"" + gameObject()->name() + "\": no spawn object has a positive chance; wave skipped");
        return;
    }

    std::vector<Ref<GameObject>> chosen;
    size_t i = 0;
    while (static_cast<int>(chosen.size()) < count) {
        // Wraps round until the wave is full. The CanChoose check above must stay ahead of this
        // loop, which would otherwise index an empty list.
        if (i >= spawnObjects.size()) i = 0;
        SpawnObject& entry = spawnObjects[i];
        // With entries of 100 and 50, each pass takes the first and takes the second about half
        // the time.
        if (entry.spawnPercent >= static_cast<float>(Random::Range(0, 100))) {
            ++entry.spawned;
            chosen.push_back(entry.spawnObject);
        }
        ++i;
    }

    const Vector3 s = transform()->position();
    const float width = settings.Width(), height = settings.Height();
    for (const Ref<GameObject>& templ : chosen) {
        GameObject* original = templ.get();
        // An empty template has already used up a place in the wave, so the wave comes out
        // smaller.
        if (!original) continue;
        GameObject* copy = Instantiate(original, transform());
        if (!copy) continue;
        // Centres the rectangle on the spawner: a width of 10 gives x offsets from -5 to 5, while
        // y stays at the spawner's height.
        copy->transform()->set_position({s.x + Random::Range(0.0f, width) - width / 2, s.y,
                                         s.z + Random::Range(0.0f, height) - height / 2});
        settings.SetupSpawnedObject(copy);
    }
}
