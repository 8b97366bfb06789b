// The ocean scene's sea as the game builds it: the sea volume, the drop destroyer, the spawner
// fed with the catalogue's drifting resources, and the fireplace's fire.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/building/BlockTemplates.h"
#include "content/items/ItemContent.h"
#include "content/ocean/OceanSpawners.h"
#include "content/ocean/ResourceTemplates.h"
#include "content/scenes/OceanWorld.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "items/UI_ItemsBunch.h"
#include "ocean/DropObjectDestroyer.h"
#include "ocean/FireController.h"
#include "ocean/MYSpawner.h"
#include "ocean/WaterSpawnObject.h"
#include "persistence/FileManager.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

struct SeaScene : ::testing::Test {
    testing_support::SceneFixture scene;

    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    }
    void Load(int quest) {
        PlayerStats stats = FileManager::GetPlayerStatsFromFile();
        stats.quest = quest;
        // A game in progress: a first play would be reset to quest 1 as the scene loads.
        stats.isFirstPlay = false;
        // The cooked fish and the water quest 3 asks for: without them the tutorial sets a game
        // at quest 3 back to quest 2 three seconds in.
        stats.inventory = {InventoryItem(11, 1), InventoryItem(14, 1)};
        stats.isRespawning = false;   // a new life would start with the hook alone
        ASSERT_TRUE(FileManager::SavePlayerStats(stats));
        ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
        scene.StepFrames(2);
    }
    static std::vector<WaterSpawnObject*> Drifting() { return FindObjectsOfType<WaterSpawnObject>(); }
};

}  // namespace

TEST_F(SeaScene, EveryDriftingBundleHasATemplateThatTheRaftAndTheHookCanTouch) {
    std::vector<std::string> names = content::DriftingBundleNames();
    ASSERT_GE(names.size(), 4u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        GameObject* copy = Instantiate(content::ResourceTemplateName(name));
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->GetComponent<UI_ItemsBunch>(), nullptr);
        EXPECT_FALSE(copy->GetComponent<UI_ItemsBunch>()->Items.empty());
        auto* trigger = copy->GetComponent<BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        ASSERT_NE(copy->GetComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(copy->GetComponent<Rigidbody>()->isKinematic());
        EXPECT_NE(copy->GetComponentInChildren<MeshRenderer>(), nullptr);
        EXPECT_NE(Instantiate(content::PooledResourceTemplateName(name)), nullptr);
    }
}

TEST_F(SeaScene, TheSeaIsAWaterVolumeWithAKillVolumeFarBelowIt) {
    Load(1);
    GameObject* sea = GameObject::FindWithTag("Water");
    ASSERT_NE(sea, nullptr);
    EXPECT_EQ(sea->layer(), 2);
    ASSERT_NE(sea->GetComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(sea->GetComponent<BoxCollider>()->isTrigger());
    Bounds water = sea->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(water.max().y, 0, 1e-4f);
    EXPECT_NEAR(water.min().y, content::kSeaFloorTop, 1e-4f);
    EXPECT_GT(water.size().x, 100);

    auto* destroyer = FindObjectOfType<DropObjectDestroyer>();
    ASSERT_NE(destroyer, nullptr);
    EXPECT_LT(destroyer->GetComponent<BoxCollider>()->bounds().max().y, content::kSeaFloorTop - 5);
    EXPECT_TRUE(destroyer->returnPoint);
}

TEST_F(SeaScene, ResourcesComeOnlyFromQuestThree) {
    Load(2);
    ASSERT_NE(FindObjectOfType<MYSpawner>(), nullptr);
    scene.StepSeconds(30, 1.0 / 30);
    EXPECT_TRUE(Drifting().empty());
}

TEST_F(SeaScene, ResourcesAppearUpstreamDriftPastTheRaftAndVanish) {
    Load(3);
    scene.StepSeconds(1, 1.0 / 30);
    std::vector<WaterSpawnObject*> first = Drifting();
    ASSERT_FALSE(first.empty());
    Ref<WaterSpawnObject> tracked = first.front();
    Vector3 start = tracked->transform()->position();
    EXPECT_GT(start.z, 15);
    EXPECT_LT(start.z, 35);
    EXPECT_NEAR(start.y, 0.05f, 0.05f);
    scene.StepSeconds(20, 1.0 / 30);
    ASSERT_TRUE(tracked);
    Vector3 later = tracked->transform()->position();
    EXPECT_NEAR(later.x, start.x, 1e-3f);
    // Slow enough to hook: well under a metre a second.
    EXPECT_LT(later.z, start.z - 5);
    EXPECT_GT(later.z, start.z - 15);
    size_t alive = Drifting().size();
    EXPECT_GT(alive, 5u);
    scene.StepSeconds(100, 1.0 / 30);
    EXPECT_FALSE(tracked);
    // Their lifetime keeps the sea from filling up.
    EXPECT_LT(Drifting().size(), 100u);
    for (WaterSpawnObject* drift : Drifting()) EXPECT_GT(drift->transform()->position().z, -40);
}

TEST_F(SeaScene, TheFireplaceCarriesAHiddenFire) {
    GameObject* block = Prefabs::Get("Block:Fireplace");
    ASSERT_NE(block, nullptr);
    auto* controller = block->GetComponent<FireController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->fire);
    EXPECT_FALSE(controller->fire->activeSelf());
    EXPECT_NE(controller->fire->GetComponent<MeshRenderer>(), nullptr);
}

// A resource drifting onto the real raft dives under it instead of sliding over the deck.
TEST_F(SeaScene, AResourceDriftingIntoTheRaftDivesUnderIt) {
    Load(1);
    GameObject* plot = GameObject::Find("Plot");
    ASSERT_NE(plot, nullptr);
    const Vector3 start = plot->transform()->TransformPoint({0, 0, 3 * content::kBlockSize});
    GameObject* planks = Instantiate(std::string_view(content::ResourceTemplateName("Floating Planks")),
                                     Vector3(start.x, 0.05f, start.z), Quat::identity);
    ASSERT_NE(planks, nullptr);
    auto* drift = planks->AddComponent<WaterSpawnObject>();
    drift->set_Speed(1.0f);
    drift->set_Direction({0, 0, -1});
    const float rest = planks->transform()->position().y;
    // Over the middle of the raft after four and a half seconds.
    scene.StepSeconds(4.5, 1.0 / 60);
    const Vector3 at = planks->transform()->position();
    EXPECT_LT(std::abs(at.z - plot->transform()->position().z), 1.0f) << "over the raft's middle";
    EXPECT_LT(at.y, rest - 0.5f) << "dived under the deck";
}
