// Ground anchors: the junction they offer as the aim moves, the single building of a generated
// anchor, the marker, and learning which building stands on them whatever order the placement's
// handlers run in.
#include <gtest/gtest.h>

#include "building/construction/SimpleGrid.h"
#include "tests/building/TestBlocks.h"

using namespace engine;
using namespace test_blocks;

namespace {

TEST(GroundAnchor, WithoutADesignerJunctionMakesItsOwnAndFollowsTheAimCellByCell) {
    testing_support::SceneFixture scene;
    GroundJunctionObject* anchor = MakeAnchor({0, 0, 0});
    ASSERT_NE(anchor->ForceGetJunction(), nullptr);
    EXPECT_TRUE(anchor->isDynamic);
    EXPECT_EQ(anchor->ForceGetJunction()->gameObject()->name(), "Junction");
    EXPECT_EQ(anchor->ForceGetJunction()->JunctionObject(), static_cast<IJunctionObject*>(anchor));
    EXPECT_EQ(anchor->JunctionManager(), nullptr);

    Junction* j = anchor->Junction({0.33f, 0.0f, -0.05f});
    ASSERT_EQ(j, anchor->ForceGetJunction());
    EXPECT_EQ(j->Type(), EJunctionType::Up);
    const Vector3 expected = SimpleGrid::GetCell({0.33f, 0.0f, -0.05f});
    EXPECT_TRUE(Vec3::Equal(j->GetPosition(ESpaceType::World), expected));
}

TEST(GroundAnchor, ADesignerJunctionIsOfferedWhereverTheAimIs) {
    testing_support::SceneFixture scene;
    GroundJunctionObject* anchor = MakeAnchor({0, 0, 0}, true);
    EXPECT_FALSE(anchor->isDynamic);
    Junction* own = anchor->ForceGetJunction();
    EXPECT_EQ(anchor->Junction({3, 0, 3}), own);
    EXPECT_TRUE(Vec3::Equal(own->GetPosition(ESpaceType::World), {0, 0, 0}));
}

TEST(GroundAnchor, AGeneratedAnchorWithOnlyOneOffersNoJunctionOnceABuildingStandsOnIt) {
    BuildingScene scene;
    GroundJunctionObject* anchor = MakeAnchor({0, -0.5f, 0});
    anchor->OnlyOne = true;
    EXPECT_NE(anchor->Junction({0.1f, -0.5f, 0.1f}), nullptr);
    SimpleBuildingBlock* block = MakeBlock("Block", {0, 0, 0});
    scene.Place(block);
    scene.StepFrames(1);
    EXPECT_TRUE(anchor->isGenerated);
    EXPECT_EQ(anchor->Junction({2.1f, -0.5f, 2.1f}), nullptr);
    // Without OnlyOne the anchor keeps offering cells.
    anchor->OnlyOne = false;
    EXPECT_NE(anchor->Junction({2.1f, -0.5f, 2.1f}), nullptr);
}

TEST(GroundAnchor, TheMarkerShowsExactlyWhileNoBuildingStandsOnTheAnchor) {
    BuildingScene scene;
    GroundJunctionObject* anchor = MakeAnchor({0, -0.5f, 0});
    GameObject* marker = scene.Create("Marker");
    anchor->visual = marker;
    scene.StepFrames(1);
    EXPECT_TRUE(marker->activeSelf());
    SimpleBuildingBlock* block = scene.PlaceNew("Block", {0, 0, 0});
    scene.StepFrames(1);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(anchor->controller.get(), scene.BuildingOf(block));
    // The building goes with its last block; the anchor is free again.
    scene.Remove(block);
    scene.StepFrames(2);
    EXPECT_FALSE(anchor->controller);
    EXPECT_TRUE(marker->activeSelf());
}

// The anchor subscribes before the manager here, so its own handler sees the block before it is
// linked. The manager tells it again once the block is linked and parented.
TEST(GroundAnchor, LearnsItsBuildingEvenWhenItsHandlerRunsBeforeTheManagers) {
    testing_support::SceneFixture scene;
    GroundJunctionObject* anchor = MakeAnchor({0, -0.5f, 0});
    auto* manager = scene.Create("BuildingManager")->AddComponent<BuildingManager>();
    SimpleBuildingBlock* block = MakeBlock("Block", {0, 0, 0});
    Post(nullptr, EventNames::OnBlockConstruct, block->JunctionManager());
    ASSERT_NE(manager->FindBuilding(block), nullptr);
    EXPECT_EQ(anchor->controller.get(), manager->FindBuilding(block));
}

TEST(GroundAnchor, AndWhenItsHandlerRunsAfterTheManagers) {
    BuildingScene scene;
    GroundJunctionObject* anchor = MakeAnchor({0, -0.5f, 0});
    SimpleBuildingBlock* block = scene.PlaceNew("Block", {0, 0, 0});
    EXPECT_EQ(anchor->controller.get(), scene.BuildingOf(block));
}

}  // namespace

namespace {

TEST(GroundAnchor, KeepsABuildingStandingOnItWhenThatBuildingIsMergedIntoAnother) {
    BuildingScene scene;
    // The anchor reaches only under x = 0; the longer line on the right is not on it.
    GroundJunctionObject* anchor = MakeAnchor({0, -0.5f, 0}, false, 0.4f);
    SimpleBuildingBlock* onAnchor = scene.PlaceNew("Block", {0, 0, 0});
    ASSERT_TRUE(onAnchor->IsGrounded());
    std::vector<SimpleBuildingBlock*> right = scene.Line(3, {2, 0, 0});
    scene.PlaceNew("Bridge", {1, 0, 0});   // the larger building on the right takes the anchor's in
    scene.StepFrames(1);
    EXPECT_EQ(scene.BuildingOf(onAnchor), scene.BuildingOf(right[0]));
    EXPECT_EQ(anchor->controller.get(), scene.BuildingOf(onAnchor));
    EXPECT_TRUE(anchor->isGenerated);
}

}  // namespace
