#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "building/JunctionManager.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "ocean/MYSpawner.h"
#include "ocean/WaterSpawnObject.h"
#include "ocean/WaterSpawnerConfig.h"
#include "persistence/FileManager.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

void SetQuest(int quest) {
    PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    stats.quest = quest;
    ASSERT_TRUE(FileManager::SavePlayerStats(stats));
}

// A scene with a reference object, templates "A" and "B" and a spawner whose waves come every
// second exactly (no jitter), the player record at quest 3.
struct SpawnerScene : SceneFixture {
    std::shared_ptr<WaterSpawnerConfig> config = std::make_shared<WaterSpawnerConfig>();
    GameObject* reference = nullptr;
    GameObject* spawnerObject = nullptr;
    MYSpawner* spawner = nullptr;

    SpawnerScene() {
        SetQuest(3);
        for (const char* name : {"A", "B", "C"})
            Prefabs::Register(std::string("Test:") + name, [name] { return GameObject::Create(name); });
        reference = Create("Reference");
        reference->transform()->set_position({2, -1, 4});
        config->relativeTO = {"Reference", {0, 1, 20}};
        config->speed = 0.5f;
        config->delay = 1;
        config->delayBias = 0;
        config->minAtTime = 3;
        config->maxAtTime = 3;
        config->lifetime = 30;
        config->width = 10;
        config->height = 4;
    }
    ~SpawnerScene() { Prefabs::Clear(); }

    MYSpawner* AddSpawner(std::vector<std::pair<const char*, float>> entries) {
        spawnerObject = Create("Spawner");
        spawner = spawnerObject->AddComponent<MYSpawner>();
        spawner->spawnerSettings = config;
        for (auto [name, percent] : entries)
            spawner->spawnObjects.push_back({Prefabs::Get(std::string("Test:") + name), percent, 0});
        return spawner;
    }
    int Spawned() const { return spawnerObject->transform()->childCount(); }
    int SpawnedNamed(const std::string& name) const {
        int n = 0;
        for (int i = 0; i < spawnerObject->transform()->childCount(); ++i)
            n += spawnerObject->transform()->GetChild(i)->gameObject()->name().starts_with(name);
        return n;
    }
};

}  // namespace

TEST(SeaSpawner, StandsAtItsOffsetFromTheReferenceAndSpawnsInItsRectangle) {
    SpawnerScene scene;
    scene.AddSpawner({{"A", 100}});
    scene.StepFrames(1);
    EXPECT_EQ(scene.spawnerObject->transform()->position(), Vector3(2, 0, 24));
    ASSERT_EQ(scene.Spawned(), 3);
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = scene.spawnerObject->transform()->GetChild(i)->gameObject();
        Vector3 p = copy->transform()->position();
        EXPECT_NEAR(p.x, 2, 5.0001f);
        EXPECT_NEAR(p.z, 24, 2.0001f);
        // The rest height is the spawner's: the copy was placed before its drift was added.
        auto* drift = copy->GetComponent<WaterSpawnObject>();
        ASSERT_NE(drift, nullptr);
        EXPECT_FLOAT_EQ(drift->Y, 0);
        EXPECT_FLOAT_EQ(drift->Speed(), 0.5f);
        EXPECT_EQ(drift->Direction(), Vector3(0, 0, -1));
    }
}

TEST(SeaSpawner, EachWaveBringsMinUpToMaxExclusiveObjects) {
    struct Case { int min, max, fewest, most; };
    const Case cases[] = {{3, 3, 3, 3}, {0, 1, 0, 0}, {2, 5, 2, 4}, {1, 2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        SpawnerScene scene;
        scene.config->minAtTime = c.min;
        scene.config->maxAtTime = c.max;
        scene.config->lifetime = 1000;
        scene.AddSpawner({{"A", 100}});
        // Waves come at 0, 1, 2, ... seconds; each window of a second holds one of them.
        scene.StepSeconds(0.5);
        int before = scene.Spawned();
        int fewest = before, most = before;
        for (int wave = 0; wave < 30; ++wave) {
            scene.StepSeconds(1);
            int made = scene.Spawned() - before;
            before = scene.Spawned();
            fewest = std::min(fewest, made);
            most = std::max(most, made);
        }
        EXPECT_EQ(fewest, c.fewest);
        EXPECT_EQ(most, c.most);
    }
}

TEST(SeaSpawner, EntriesAreTriedLikeliestFirstAndSureOnesAreTakenOnEveryVisit) {
    struct Case {
        std::vector<std::pair<const char*, float>> entries;
        int count;
        std::vector<std::string> order;   // after sorting
        int a, b;                         // copies of A and B in the first wave
    };
    const Case cases[] = {
        // Equal chances keep the designer's order; the walk visits A, B, A.
        {{{"A", 100}, {"B", 100}}, 3, {"A", "B"}, 2, 1},
        {{{"B", 100}, {"A", 100}}, 3, {"B", "A"}, 1, 2},
        // The likeliest entry is moved to the front, so a wave of one always takes it.
        {{{"C", 20}, {"B", 100}, {"A", 20}}, 1, {"B", "C", "A"}, 0, 1},
    };
    for (const Case& c : cases) {
        SpawnerScene scene;
        scene.config->minAtTime = scene.config->maxAtTime = c.count;
        MYSpawner* spawner = scene.AddSpawner(c.entries);
        scene.StepFrames(1);
        std::vector<std::string> order;
        for (const SpawnObject& e : spawner->spawnObjects) order.push_back(e.spawnObject->name());
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(scene.SpawnedNamed("A"), c.a);
        EXPECT_EQ(scene.SpawnedNamed("B"), c.b);
        int statistic = 0;
        for (const SpawnObject& e : spawner->spawnObjects) statistic += e.spawned;
        EXPECT_EQ(statistic, c.count);
    }
}

TEST(SeaSpawner, AnEntryOfZeroPercentIsTakenRarely) {
    SpawnerScene scene;
    scene.config->minAtTime = scene.config->maxAtTime = 1;
    scene.config->lifetime = 1000;
    MYSpawner* spawner = scene.AddSpawner({{"A", 50}, {"B", 0}});
    scene.StepSeconds(200);
    // Each visit of B accepts it only on a roll of 0; A wins half of its visits.
    EXPECT_GT(spawner->spawnObjects[0].spawned, 190);
    EXPECT_LT(spawner->spawnObjects[1].spawned, 10);
}

TEST(SeaSpawner, AWaveWithNothingToChooseIsSkippedWithALogLine) {
    const std::vector<std::vector<std::pair<const char*, float>>> cases = {{}, {{"A", 0}, {"B", 0}}, {{"A", -5}}};
    for (const auto& entries : cases) {
        SpawnerScene scene;
        LogCapture log;
        scene.AddSpawner(entries);
        scene.StepSeconds(2.5);
        EXPECT_EQ(scene.Spawned(), 0);
        // One line per wave (at 0, 1 and 2 seconds), and the waves go on.
        EXPECT_EQ(log.Count("wave skipped"), 3u);
    }
}

TEST(SeaSpawner, WaitsForQuestThreeAndSpawnsOnTheNextWave) {
    SpawnerScene scene;
    SetQuest(2);
    scene.AddSpawner({{"A", 100}});
    scene.StepSeconds(5.5);
    EXPECT_EQ(scene.Spawned(), 0);
    SetQuest(3);
    scene.StepSeconds(1);
    EXPECT_EQ(scene.Spawned(), 3);
}

TEST(SeaSpawner, SpawnedObjectsVanishAfterTheirLifetime) {
    SpawnerScene scene;
    scene.config->lifetime = 4;
    scene.config->delay = 100;
    scene.AddSpawner({{"A", 100}});
    scene.StepFrames(1);
    ASSERT_EQ(scene.Spawned(), 3);
    scene.StepSeconds(3.9);
    EXPECT_EQ(scene.Spawned(), 3);
    scene.StepSeconds(0.2);
    EXPECT_EQ(scene.Spawned(), 0);
}

TEST(SeaSpawner, TheDriftComesFromTheOffsetsFirstTwoComponents) {
    struct Case { Vector3 distance; Vector3 direction; };
    const Case cases[] = {{{0, 0, 40}, {0, 0, 0}}, {{40, 0, 0}, {-40, 0, 0}}, {{3, 2, 9}, {-3, 0, -2}}};
    for (const Case& c : cases) {
        SceneFixture scene;
        WaterSpawnerConfig config;
        config.relativeTO.distance = c.distance;
        config.speed = 0.25f;
        config.lifetime = 100;
        GameObject* thing = scene.Create("Thing");
        config.SetupSpawnedObject(thing);
        scene.StepSeconds(2);
        EXPECT_NEAR(Vec3::Distance(thing->transform()->position(), c.direction * 0.25f * 2.0f), 0, 1e-3f);
    }
}

namespace {

// A raft block across the drift, centred at x = 3, and a resource drifting towards it along +x at 1 m/s,
// resting at y = 0 with a trigger that reaches well above the water.
struct DriftScene : SceneFixture {
    GameObject* resource = nullptr;
    WaterSpawnObject* drift = nullptr;
    LogCapture quiet;

    explicit DriftScene(float blockWidth = 3.0f) {
        GameObject* block = Create("Foundation");
        block->transform()->set_position({3, 0.05f, 0});
        block->AddComponent<BoxCollider>()->set_size({blockWidth, 0.3f, 1.5f});
        block->AddComponent<JunctionManager>();
        resource = Create("Planks");
        auto* trigger = resource->AddComponent<BoxCollider>();
        trigger->set_isTrigger(true);
        trigger->set_center({0, 0.4f, 0});
        trigger->set_size({0.4f, 1.6f, 0.4f});
        resource->AddComponent<Rigidbody>()->set_isKinematic(true);
        drift = resource->AddComponent<WaterSpawnObject>();
        drift->set_Direction({1, 0, 0});
        drift->set_Speed(1);
    }
    float X() const { return resource->transform()->position().x; }
    float Y() const { return resource->transform()->position().y; }
};

}  // namespace

TEST(DriftingResource, DivesUnderARaftBlockAndRisesBehindIt) {
    // The block spans x 1.5 to 4.5; the resource's trigger is 0.4 wide.
    DriftScene scene;
    while (scene.X() < 1.2f) scene.StepFrames(1);
    EXPECT_FLOAT_EQ(scene.Y(), 0);
    scene.StepSeconds(0.3);
    EXPECT_LT(scene.Y(), 0);
    float lowest = 0;
    while (scene.X() < 4.6f) {
        scene.StepFrames(1);
        lowest = std::min(lowest, scene.Y());
    }
    // A centimetre per physics step down to a unit below its rest height, and it stays there
    // while it is under the block.
    EXPECT_NEAR(lowest, -1.0f, 0.011f);
    EXPECT_NEAR(scene.Y(), -1.0f, 0.011f);
    while (scene.X() < 7) scene.StepFrames(1);
    EXPECT_GE(scene.Y(), 0);
    EXPECT_LT(scene.Y(), 0.04f + 1e-4f);
}

TEST(DriftingResource, LeavingTheBlockWhileSinkingRisesAtOnce) {
    // A narrow block: the resource is past it long before it is a unit down.
    DriftScene scene(0.1f);
    scene.drift->set_Speed(2);
    float lowest = 0;
    while (scene.X() < 4) {
        scene.StepFrames(1);
        lowest = std::min(lowest, scene.Y());
    }
    EXPECT_LT(lowest, -0.05f);
    EXPECT_GT(lowest, -0.3f);
    scene.StepSeconds(1);
    EXPECT_GE(scene.Y(), 0);
    EXPECT_LT(scene.Y(), 0.04f + 1e-4f);
}

TEST(DriftingResource, IgnoresWhatIsNotARaftBlock) {
    DriftScene scene;
    GameObject* other = scene.Create("Buoy");
    other->transform()->set_position({1, 0, 0});
    other->AddComponent<BoxCollider>();
    scene.StepSeconds(1);
    EXPECT_FLOAT_EQ(scene.Y(), 0);
}
