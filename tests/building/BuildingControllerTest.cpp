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

namespace {
// Every block the building lists is one it contains, in the place it says, and nothing else.
void ExpectConsistent(const BuildingController* building, const std::vector<SimpleBuildingBlock*>& all) {
    for (SimpleBuildingBlock* b : all) {
        bool listed = false;
        for (const auto& ref : building->Blocks()) listed = listed || ref.get() == b;
        EXPECT_EQ(building->Contains(b), listed) << b->gameObject()->name();
        EXPECT_EQ(b->transform()->parent() == building->transform(), listed) << b->gameObject()->name();
    }
}
}  // namespace

// Moving blocks to another building keeps both lists, their places and the base block counts
// right through later removals from either side, and leaves the blocks where they stood.
TEST(BuildingController, TransferredBlocksBelongToTheOtherBuildingAndLeaveBothListsSound) {
    BuildingFixture scene;
    scene.AddLine(7);
    scene.blocks[2]->gameObject()->set_name("BaseWoodBlock");
    IBlock* const rebuild[] = {scene.blocks[2]};
    scene.building->RemoveBlocks(rebuild);
    scene.building->AddBlocks(rebuild);   // counted as the base block now
    ASSERT_EQ(scene.building->BaseBlockCount(), 1);
    BuildingController* other = scene.Create("Other")->AddComponent<BuildingController>();
    other->transform()->set_position({0, 0, 4});   // another pose: world poses must be kept

    IBlock* const moved[] = {scene.blocks[6], scene.blocks[2], scene.blocks[0], scene.blocks[4]};
    scene.building->TransferBlocks(moved, *other);
    EXPECT_EQ(scene.building->Blocks().size(), 3u);
    EXPECT_EQ(other->Blocks().size(), 4u);
    EXPECT_EQ(scene.building->BaseBlockCount(), 0);
    EXPECT_EQ(other->BaseBlockCount(), 1);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(Vec3::Equal(scene.blocks[i]->transform()->position(), {float(i), 0, 0})) << i;
    EXPECT_TRUE(Vec3::Equal(other->Center(), {3, 0, 0}));
    ExpectConsistent(scene.building, scene.blocks);
    ExpectConsistent(other, scene.blocks);

    // Removals from the middle of either list move its last entry into the gap.
    IBlock* const fromOld[] = {scene.blocks[1]};
    IBlock* const fromNew[] = {scene.blocks[6], scene.blocks[1]};   // the second is not one of its blocks
    scene.building->RemoveBlocks(fromOld);
    other->RemoveBlocks(fromNew);
    EXPECT_EQ(scene.building->Blocks().size(), 2u);
    EXPECT_EQ(other->Blocks().size(), 3u);
    ExpectConsistent(scene.building, scene.blocks);
    ExpectConsistent(other, scene.blocks);
    EXPECT_EQ(scene.blocks[1]->transform()->parent(), nullptr);
}
