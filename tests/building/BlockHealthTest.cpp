// A raft block that carries "Health" is taken off the raft through the building manager once its
// health runs out, exactly as the destruction tool takes one off: the building splits and what
// hangs on nothing falls.
#include <gtest/gtest.h>

#include "player/AttributeController.h"
#include "tests/building/TestBlocks.h"

using namespace engine;
using namespace test_blocks;

namespace {

AttributeController* GiveHealth(SimpleBuildingBlock* block) {
    MYAttribute health;
    health.attributeName = "Health";
    health.value = 100.0f;
    health.isMax = true;
    auto* attributes = block->gameObject()->AddComponent<AttributeController>();
    attributes->SetAttributes({health});
    return attributes;
}

TEST(BlockHealth, ABlockWhoseHealthRunsOutLeavesItsBuildingWhichSplits) {
    BuildingScene scene;
    MakeAnchor({0, -0.5f, 0}, false, 0.3f);   // under the first block only
    std::vector<SimpleBuildingBlock*> line = scene.Line(3);
    AttributeController* middle = GiveHealth(line[1]);
    scene.StepFrames(1);
    BuildingController* building = scene.BuildingOf(line[0]);

    middle->AffectAttribute("Health", -60.0f);
    scene.StepFrames(1);
    EXPECT_FALSE(line[1]->gameObject()->isBeingDestroyed()) << "still 40 health";
    EXPECT_TRUE(building->Contains(line[1]));

    Ref<GameObject> bitten = line[1]->gameObject();
    middle->AffectAttribute("Health", -60.0f);
    EXPECT_TRUE(bitten->isBeingDestroyed());
    EXPECT_FALSE(building->Contains(line[1]));
    // The far block now hangs on nothing: a building of its own, falling.
    BuildingController* rest = scene.BuildingOf(line[2]);
    ASSERT_TRUE(rest);
    EXPECT_NE(rest, building);
    EXPECT_TRUE(rest->IsFalling());
    scene.StepFrames(1);
    EXPECT_FALSE(bitten);
    EXPECT_EQ(scene.BuildingOf(line[0]), building);
}

TEST(BlockHealth, ABlockOutsideAnyBuildingIsSimplyDestroyedAndOneWithoutHealthIsUntouched) {
    BuildingScene scene;
    SimpleBuildingBlock* loose = MakeBlock("Loose", {5, 0, 0});
    AttributeController* health = GiveHealth(loose);
    SimpleBuildingBlock* plain = scene.PlaceNew("Plain", {0, 0, 0});
    scene.StepFrames(1);
    Ref<GameObject> looseObject = loose->gameObject();
    health->SetValue("Health", 0.0f);
    scene.StepFrames(1);
    EXPECT_FALSE(looseObject);
    EXPECT_FALSE(plain->gameObject()->isBeingDestroyed());
    EXPECT_EQ(scene.BuildingOf(plain)->Blocks().size(), 1u);
}

}  // namespace
