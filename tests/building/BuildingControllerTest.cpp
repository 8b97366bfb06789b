// A building's list of blocks and its box: adding re-parents, removing the last block destroys
// the root, removing all but one fits the box to what remains, and an unheld building falls.
#include <gtest/gtest.h>

#include "building/BuildingController.h"
#include "engine/physics/Rigidbody.h"
#include "tests/building/TestBlocks.h"

using namespace engine;
using namespace test_blocks;

namespace {

struct BuildingFixture : testing_support::SceneFixture {
    BuildingController* building = Create("Building")->AddComponent<BuildingController>();
    std::vector<SimpleBuildingBlock*> blocks;

    void AddLine(int count) {
        for (int i = 0; i < count; ++i) {
            SimpleBuildingBlock* b = MakeBlock("Block" + std::to_string(i), {float(i), 0, 0});
            blocks.push_back(b);
            IBlock* const one[] = {b};
            building->AddBlocks(one);
        }
    }
};

TEST(BuildingController, TakesTheBlocksUnderItsRootWhenCreated) {
    testing_support::SceneFixture scene;
    GameObject* root = scene.Create("Plot");
    root->SetActive(false);
    MakeBlock("A", {0, 0, 0})->transform()->SetParent(root->transform());
    MakeBlock("B", {1, 0, 0})->transform()->SetParent(root->transform());
    auto* building = root->AddComponent<BuildingController>();
    root->SetActive(true);
    scene.StepFrames(1);
    EXPECT_EQ(building->Blocks().size(), 2u);
    // The box grew from the empty box at the origin over both blocks' colliders.
    EXPECT_TRUE(Vec3::Equal(building->Center(), {0.5f, 0, 0}));
    EXPECT_TRUE(Vec3::Equal(building->Size(), {1.9f, 0.9f, 0.9f}));
}

TEST(BuildingController, AddingMakesTheBlocksChildrenAndGrowsTheBox) {
    BuildingFixture scene;
    scene.AddLine(3);
    EXPECT_EQ(scene.building->Blocks().size(), 3u);
    for (SimpleBuildingBlock* b : scene.blocks) {
        EXPECT_EQ(b->transform()->parent(), scene.building->transform());
        EXPECT_TRUE(scene.building->Contains(b));
    }
    EXPECT_TRUE(Vec3::Equal(scene.building->Center(), {1, 0, 0}));
    EXPECT_TRUE(Vec3::Equal(scene.building->Size(), {2.9f, 0.9f, 0.9f}));
}

TEST(BuildingController, RemovingAllButOneFitsTheBoxToTheRemainingBlockOnly) {
    BuildingFixture scene;
    scene.AddLine(3);
    IBlock* const gone[] = {scene.blocks[0], scene.blocks[1]};
    scene.building->RemoveBlocks(gone);
    EXPECT_EQ(scene.building->Blocks().size(), 1u);
    EXPECT_FALSE(scene.building->Contains(scene.blocks[0]));
    EXPECT_TRUE(scene.building->Contains(scene.blocks[2]));
    EXPECT_EQ(scene.blocks[0]->transform()->parent(), nullptr);
    EXPECT_TRUE(Vec3::Equal(scene.building->Center(), {2, 0, 0}));
    EXPECT_TRUE(Vec3::Equal(scene.building->Size(), {0.9f, 0.9f, 0.9f}));
}

TEST(BuildingController, RemovingEveryBlockDestroysTheRoot) {
    BuildingFixture scene;
    scene.AddLine(2);
    Ref<BuildingController> building = scene.building;
    IBlock* const gone[] = {scene.blocks[0], scene.blocks[1]};
    scene.building->RemoveBlocks(gone);
    EXPECT_TRUE(scene.building->gameObject()->isBeingDestroyed());
    EXPECT_TRUE(scene.building->Check());
    scene.StepFrames(1);
    EXPECT_FALSE(building);
}

TEST(BuildingController, AnUnheldBuildingGetsARigidBody) {
    BuildingFixture scene;
    scene.AddLine(2);
    EXPECT_FALSE(scene.building->CheckGround());
    EXPECT_NE(scene.building->GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(scene.building->IsFalling());
}

TEST(BuildingController, AGroundedBuildingStaysWithoutARigidBody) {
    BuildingFixture held;
    MakeAnchor({0, -0.5f, 0}, true);
    held.AddLine(2);
    held.blocks[0]->JunctionManager()->AttachThis();
    EXPECT_TRUE(held.building->CheckGround());
    EXPECT_EQ(held.building->GetComponent<Rigidbody>(), nullptr);
}

}  // namespace
