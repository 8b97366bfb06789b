// The axe: its 3 m reach, letting go of the block when the aim goes to the open sky, the swing
// that hands the marked block to the building manager at its top, and a swing without a block.
#include <gtest/gtest.h>

#include "building/construction/BuildingRaycast.h"
#include "building/construction/DestructionTool.h"
#include "building/construction/PreviewController.h"
#include "building/construction/PreviewHelper.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "framework/events/EventNames.h"
#include "tests/building/ConstructionWorld.h"
#include "tests/building/TestBlocks.h"
#include "tools/AxeController.h"

using construction_test::EventRecorder;
using construction_test::MakeRecorder;
using engine::Vector3;

namespace {

// A block at the origin in a building of its own, a camera looking at its near face from 2 m
// through the building raycast, and the equipped axe in front of the camera.
class AxeScene : public ::testing::Test {
protected:
    // Owns the frame stepping and the objects placed below. The raw pointers that follow stay
    // usable only while their objects live in it.
    test_blocks::BuildingScene scene;
    // Held as a Ref because the tests ask it, after a swing, whether the block still exists; it
    // turns false once the block has been removed.
    engine::Ref<SimpleBuildingBlock> block;
    engine::GameObject* camera = nullptr;
    engine::GameObject* axeObject = nullptr;
    DestructionTool* tool = nullptr;
    AxeController* axe = nullptr;
    EventRecorder* recorder = nullptr;

    // Builds the scene so that a block is already marked when a test body starts. The block stands
    // in front of the camera before the raycast runs, and the axe has its pivot before it is
    // equipped.
    void SetUp() override {
        scene.Create("Preview")->AddComponent<PreviewController>();
        block = scene.PlaceNew("Block", {0, 0, 0});
        camera = scene.Create("Camera");
        camera->set_tag("MainCamera");
        // The near face is 2 m away: the camera stands 2.45 m from the block's centre and the face
        // lies 0.45 m in front of that centre.
        camera->transform()->set_position({0, 0, -2.45f});
        camera->AddComponent<engine::Camera>();
        scene.Create("Raycast")->AddComponent<BuildingRaycast>()->layerMask = construction_test::kBlockMask;
        axeObject = scene.Create("Axe", camera->transform());
        axeObject->transform()->set_localPosition({0.3f, -0.3f, 0.5f});
        engine::GameObject* grip = scene.Create("Grip", axeObject->transform());
        grip->transform()->set_localPosition({0, -0.1f, 0});
        tool = axeObject->AddComponent<DestructionTool>();
        axe = axeObject->AddComponent<AxeController>();
        // The swing turns the axe about this point, so it has to be set before a test calls
        // Interact.
        axe->rotateAround = grip->transform();
        axe->set_isEquiped(true);
        recorder = MakeRecorder({EventNames::OnBlockDestruct, GameEvents::TOOL_ABLE_USE, EventNames::OnToolItemChange});
        // These frames let the raycast find the block and the axe hand it to the tool. The tests
        // that start by asserting tool->Item() depend on them.
        scene.StepFrames(2);
    }
    // A pitch of -90 degrees points the camera straight up, where the scene has no block. The
    // frames afterwards let the lost hit reach the axe and the tool.
    void LookAtTheSky() {
        camera->transform()->set_eulerAngles({-90, 0, 0});
        scene.StepFrames(2);
    }
    // Frames until the axe is free again (at most 40), noting the frame of the removal.
    int SwingFrames(int& removedAt) {
        axe->Interact();
        int frames = 0;
        removedAt = -1;
        // The cap of 40 ends the loop if the axe never becomes free; the count returned is then 40
        // and fails a check for 16.
        while (!axe->isToolAvailable && frames < 40) {
            scene.StepFrames(1);
            ++frames;
            // The frame count has already gone up here, so a removal during the first step reads
            // 1. Later passes leave the value alone, and -1 means that nothing was removed.
            if (removedAt < 0 && recorder->Count(EventNames::OnBlockDestruct) > 0) removedAt = frames;
        }
        return frames;
    }
};

TEST_F(AxeScene, ABlockCloserThanThreeMetresIsMarkedAndAtThreeItIsLetGo) {
    ASSERT_EQ(tool->Item(), block->gameObject()) << "the raycast marks the block 2 m away";
    ASSERT_TRUE(axe->IsAbleToUse());
    // The camera stays put; the hits handed over here say how far the block is.
    engine::Destroy(BuildingRaycast::Instance()->gameObject());
    // Gives the destruction a frame to take effect, so that live hits no longer compete with the
    // ones passed to RayUpdate below.
    scene.StepFrames(1);
    // A real cast fills in the hit, collider included. The loop then overwrites the distance
    // alone, so the cases differ in nothing else.
    const engine::Ray ray(camera->transform()->position(), engine::Vec3::forward);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 100.0f, construction_test::kBlockMask));
    struct Case {
        float distance;
        bool marked;
    };
    // The limit is exclusive: 3.0 lets go and 2.9999 marks. The order switches between far and
    // near, so the mark has to be dropped and regained: the block starts marked, then goes off,
    // on, off, on and stays on.
    const Case cases[] = {{3.0f, false}, {2.9f, true}, {4.5f, false}, {0.5f, true}, {2.9999f, true}};
    for (const Case& c : cases) {
        hit.distance = c.distance;
        axe->RayUpdate(ray, hit);
        scene.StepFrames(1);
        EXPECT_EQ(tool->Item() != nullptr, c.marked) << c.distance;
        EXPECT_EQ(axe->IsAbleToUse(), c.marked) << c.distance;
        // The fallback is the opposite of the expected value, so the check cannot pass if no event
        // was recorded.
        EXPECT_EQ(recorder->Last<bool>(GameEvents::TOOL_ABLE_USE, !c.marked), c.marked) << c.distance;
        EXPECT_EQ(block->GetComponent<PreviewHelper>() != nullptr, c.marked) << "highlighted while marked, " << c.distance;
    }
}

TEST_F(AxeScene, AnUnequippedAxeMarksNothing) {
    // The camera still faces the block from 2 m, so the lost mark comes from unequipping and not
    // from the aim.
    axe->set_isEquiped(false);
    scene.StepFrames(2);
    EXPECT_EQ(tool->Item(), nullptr);
    EXPECT_FALSE(axe->IsAbleToUse());
}

TEST_F(AxeScene, LookingFromTheBlockToTheOpenSkyLetsItGoSoTheSwingRemovesNothing) {
    ASSERT_EQ(tool->Item(), block->gameObject());
    LookAtTheSky();
    EXPECT_EQ(tool->Item(), nullptr);
    EXPECT_FALSE(axe->IsAbleToUse());
    EXPECT_FALSE(recorder->Last<bool>(GameEvents::TOOL_ABLE_USE, true)) << "the button greys out";
    // The fallback is the block itself, so a null here must come from a recorded change event.
    EXPECT_EQ(recorder->Last<engine::GameObject*>(EventNames::OnToolItemChange, block->gameObject()), nullptr);
    EXPECT_EQ(block->GetComponent<PreviewHelper>(), nullptr) << "the highlight goes with the mark";

    int removedAt = 0;
    SwingFrames(removedAt);
    // Two more frames, so that a removal arriving after the swing would still be noticed.
    scene.StepFrames(2);
    EXPECT_EQ(recorder->Count(EventNames::OnBlockDestruct), 0);
    EXPECT_TRUE(block) << "the block the player looked away from stays";
}

TEST_F(AxeScene, TheSwingRemovesTheMarkedBlockAtItsTopThroughTheDestructionTool) {
    const engine::Quaternion rest = axeObject->transform()->localRotation();
    // Taken before the swing, because the block can no longer be asked for its object once it is
    // gone. It serves purely as an address to compare.
    const engine::GameObject* marked = block->gameObject();
    int removedAt = 0;
    // Eight frames forward and eight back make 16. The removal belongs to the eighth, where the
    // axe has turned 8 x 11 = 88 degrees.
    EXPECT_EQ(SwingFrames(removedAt), 16);
    EXPECT_EQ(removedAt, 8);
    EXPECT_EQ(recorder->Last<engine::GameObject*>(EventNames::OnBlockDestruct), marked);
    EXPECT_LT(engine::Quat::Angle(axeObject->transform()->localRotation(), rest), 0.01f) << "back at rest";
    scene.StepFrames(2);
    EXPECT_FALSE(block) << "the building manager removed it";
    EXPECT_EQ(tool->Item(), nullptr);
}

TEST_F(AxeScene, ASwingWithoutABlockOnlyMovesTheAxe) {
    LookAtTheSky();
    const engine::Quaternion rest = axeObject->transform()->localRotation();
    axe->Interact();
    float widest = 0.0f;
    int frames = 0;
    while (!axe->isToolAvailable && frames < 40) {
        // The angle is read before the step: the first pass reads 0 and the ninth reads the peak
        // left by the eighth step. Reading it after the loop would show the axe at rest again.
        widest = std::max(widest, engine::Quat::Angle(axeObject->transform()->localRotation(), rest));
        EXPECT_FALSE(axe->IsAbleToUse()) << "busy while swinging";
        scene.StepFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 16);
    EXPECT_NEAR(widest, 88.0f, 0.1f) << "eight turns of 11 degrees forward";
    EXPECT_LT(engine::Quat::Angle(axeObject->transform()->localRotation(), rest), 0.01f);
    EXPECT_EQ(recorder->Count(EventNames::OnBlockDestruct), 0);
    EXPECT_TRUE(block);
}

TEST_F(AxeScene, TheAxeAsksForTheButtonFirstAndCanAlwaysBePutAway) {
    EXPECT_EQ(axe->Priority(), EPriority::Legendary);
    EXPECT_TRUE(axe->isAbleToUnequip());
    axe->Interact();
    // Three of the swing's 16 frames, so the axe is still on its way forward when it is asked
    // again.
    scene.StepFrames(3);
    EXPECT_TRUE(axe->isAbleToUnequip()) << "even during a swing";
}

}  // namespace
