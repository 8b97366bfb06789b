// The kill zone below the raft destroys blocks and buildings that reach it and nothing else.
#include <gtest/gtest.h>

#include "building/BlockDestroyer.h"
#include "building/Junction.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/building/TestBlocks.h"

using namespace engine;
using namespace test_blocks;

namespace {

struct KillZoneScene : BuildingScene {
    KillZoneScene() {
        GameObject* zone = Create("BlockDestroyer");
        zone->transform()->set_position({0, -20, 0});
        auto* box = zone->AddComponent<BoxCollider>();
        box->set_size({40, 4, 40});
        box->set_isTrigger(true);
        zone->AddComponent<Rigidbody>()->set_isKinematic(true);
        zone->AddComponent<BlockDestroyer>();
    }
    // A body that floats in the zone, as the hook or a drifting resource would.
    GameObject* Floating(const std::string& name, const Vector3& at) {
        GameObject* go = Create(name);
        go->transform()->set_position(at);
        go->AddComponent<SphereCollider>();
        go->AddComponent<Rigidbody>()->set_useGravity(false);
        return go;
    }
};

TEST(BlockDestroyer, LeavesWhatIsNotABlockAlone) {
    KillZoneScene scene;
    Ref<GameObject> hook = scene.Floating("Hook", {2, -20, 0});
    Ref<GameObject> resource = scene.Floating("Plank", {-2, -20, 0});
    scene.StepSeconds(1);
    EXPECT_TRUE(hook);
    EXPECT_TRUE(resource);
}

TEST(BlockDestroyer, DestroysABlockThatFallsIntoIt) {
    KillZoneScene scene;
    SimpleBuildingBlock* block = MakeBlock("Block", {5, -20, 5});
    block->gameObject()->AddComponent<Rigidbody>()->set_useGravity(false);
    Ref<GameObject> go = block->gameObject();
    scene.StepSeconds(0.2);
    EXPECT_FALSE(go);
}

TEST(BlockDestroyer, LeavesTheConstructionPreviewThatReachesIntoItAlone) {
    KillZoneScene scene;
    SimpleBuildingBlock* block = MakeBlock("Preview", {5, -20, 5});
    block->gameObject()->set_layer(Junction::kJunctionLayer);
    block->gameObject()->AddComponent<Rigidbody>()->set_isKinematic(true);
    Ref<GameObject> go = block->gameObject();
    scene.StepSeconds(0.2);
    EXPECT_TRUE(go);
    EXPECT_FALSE(BlockDestroyer::DestroyBuildingPart(block->gameObject()));
}

TEST(BlockDestroyer, AFallingBuildingIsDestroyedWhenItReachesTheZone) {
    KillZoneScene scene;
    std::vector<SimpleBuildingBlock*> line = scene.Line(5, {0, 0, 0}, "BaseWoodBlock");
    scene.Remove(line[2]);
    Ref<GameObject> falling = line[4]->gameObject();
    Ref<GameObject> kept = line[0]->gameObject();
    scene.StepSeconds(2.5);   // 20 m takes about 2 s; the timed removal comes at 3 s
    EXPECT_FALSE(falling);
    EXPECT_TRUE(kept);
}

// The zone remembers what each object in it belongs to; an object that stays in it and then
// becomes part of a block, or a preview that is let go, is judged afresh.
TEST(BlockDestroyer, JudgesAnObjectInItAgainWhenItBecomesPartOfABlock) {
    KillZoneScene scene;
    Ref<GameObject> plank = scene.Floating("Plank", {-2, -20, 0});
    SimpleBuildingBlock* preview = MakeBlock("Preview", {5, -20, 5});
    preview->gameObject()->set_layer(Junction::kJunctionLayer);
    preview->gameObject()->AddComponent<Rigidbody>()->set_isKinematic(true);
    Ref<GameObject> previewObject = preview->gameObject();
    scene.StepSeconds(0.2);
    ASSERT_TRUE(plank);
    ASSERT_TRUE(previewObject);

    // The plank is nailed to the preview: now it is a part of a block, but still the preview's.
    plank->transform()->SetParent(preview->transform());
    scene.StepSeconds(0.2);
    EXPECT_TRUE(plank);
    EXPECT_TRUE(previewObject);

    // The tool lets the preview go: the same objects in the zone are now a block and its part.
    previewObject->set_layer(0);
    scene.StepSeconds(0.2);
    EXPECT_FALSE(previewObject);
    EXPECT_FALSE(plank);
}

TEST(BlockDestroyer, TellsBuildingPartsFromOtherObjects) {
    BuildingScene scene;
    std::vector<SimpleBuildingBlock*> line = scene.Line(2);
    GameObject* face = line[0]->JunctionManager()->junctions[0]->gameObject();
    GameObject* other = scene.Create("Player");
    EXPECT_FALSE(BlockDestroyer::DestroyBuildingPart(other));
    EXPECT_FALSE(other->isBeingDestroyed());
    EXPECT_TRUE(BlockDestroyer::DestroyBuildingPart(face));
    EXPECT_TRUE(line[0]->gameObject()->isBeingDestroyed());
    EXPECT_FALSE(line[1]->gameObject()->isBeingDestroyed());
}

}  // namespace
