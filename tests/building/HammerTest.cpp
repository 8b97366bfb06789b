// The hammer: its reach, its claim on the action button, the swing that places the block, the
// turn on R and the hand-over of a newly chosen block.
#include <gtest/gtest.h>

#include "building/construction/ConstructionTool.h"
#include "building/construction/HammerBuildPanel.h"
#include "building/construction/HammerController.h"
#include "building/construction/PreviewController.h"
#include "content/items/InventoryUi.h"
#include "content/items/ItemContent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventNames.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"
#include "tests/building/ConstructionWorld.h"

using construction_test::EventRecorder;
using construction_test::HitBelow;
using construction_test::MakePlatform;
using construction_test::MakeRecorder;
using construction_test::RayBelow;
using engine::Vector3;

namespace {

// A scene with an equipped hammer, a standing target at the origin and a second platform to hold.
// The held platform starts far off at (0, 3, 8), so a test can tell whether an aim has moved it.
class HammerScene : public ::testing::Test {
protected:
    testing_support::SceneFixture scene;
    engine::GameObject* hammerObject = nullptr;
    ConstructionTool* tool = nullptr;
    HammerController* hammer = nullptr;
    JunctionManager* target = nullptr;
    JunctionManager* preview = nullptr;
    EventRecorder* recorder = nullptr;

    void SetUp() override {
        scene.Create("Preview")->AddComponent<PreviewController>();
        hammerObject = scene.Create("Hammer");
        hammerObject->transform()->set_position({0, 1, -2});
        tool = hammerObject->AddComponent<ConstructionTool>();
        hammer = hammerObject->AddComponent<HammerController>();
        hammer->set_isEquiped(true);
        target = MakePlatform("Target", {0, 0, 0});
        preview = MakePlatform("Block", {0, 3, 8});
        // The recorder listens before the first frame, so posts from that frame are already in it.
        // Tests that count posts therefore compare with a count taken beforehand.
        recorder = MakeRecorder({EventNames::OnOutOfRangeChangeState, EventNames::OnBlockConstruct,
                                 GameEvents::TOOL_ABLE_USE, GameEvents::QUIPMENTTOOL_PRIORITYCHANGE});
        scene.StepFrames(1);
    }
    // Holding takes a frame as well as the assignment, so the per-frame updates of the tool and
    // hammer have run with the block in hand.
    void Hold(JunctionManager* block) {
        tool->set_Item(block);
        scene.StepFrames(1);
    }
    // Aims at the target's right edge from `height` metres above its top.
    void AimFrom(float height, float x = 0.45f) {
        // The platform is 0.2 high, so its top is at 0.1. The same height goes to the ray and to
        // the hit, which makes the hit distance equal to it. x has to stay below 0.5, the
        // platform's right edge, for the ray to meet the target.
        const Vector3 top(x, 0.1f, 0);
        hammer->RayUpdate(RayBelow(top, height), HitBelow(top, construction_test::kBlockMask, height));
    }
};

TEST_F(HammerScene, HitsWithinFourMetresMoveThePreviewAndFartherOnesHideIt) {
    Hold(preview);
    struct Case {
        float height;
        bool inReach;
    };
    // Reach ends just short of four metres: 3.9 counts and 4.0 does not. Going in, out, in and out
    // again also checks that a hidden preview comes back.
    const Case cases[] = {{3.9f, true}, {4.0f, false}, {1.0f, true}, {6.0f, false}};
    float x = 0.45f;
    for (const Case& c : cases) {
        x -= 0.01f;   // a new point every time, so the tool never skips the hit
        AimFrom(c.height, x);
        // The fallback is the opposite of the expected value, so a missing post fails the check
        // instead of passing unnoticed.
        EXPECT_EQ(recorder->Last<bool>(EventNames::OnOutOfRangeChangeState, !c.inReach), c.inReach) << c.height;
        EXPECT_EQ(preview->gameObject()->activeSelf(), c.inReach) << c.height;
    }
    // The target's right junction is at 0.5 and the held platform reaches 0.5 from its centre,
    // which puts the snap point at 1. The last aim was out of reach and leaves this point as it
    // was.
    EXPECT_TRUE(engine::Vec3::Equal(tool->snapPoint, {1, 0, 0}));
}

TEST_F(HammerScene, AnUnequippedHammerFeedsNothing) {
    Hold(preview);
    hammer->set_isEquiped(false);
    AimFrom(1.0f);
    // The fallback is true, so this passes only if false was really posted; silence would fail it.
    EXPECT_FALSE(recorder->Last<bool>(EventNames::OnOutOfRangeChangeState, true));
    EXPECT_TRUE(engine::Vec3::Equal(preview->transform()->position(), {0, 3, 8}));
}

TEST_F(HammerScene, HoldingABlockClaimsTheActionButtonFirstAndLettingGoGivesItBack) {
    EXPECT_EQ(hammer->Priority(), EPriority::Secondary);
    // Counted just before the block is held, so that the claim must add exactly one post whatever
    // setup has already posted.
    const int changes = recorder->Count(GameEvents::QUIPMENTTOOL_PRIORITYCHANGE);
    Hold(preview);
    EXPECT_EQ(hammer->Priority(), EPriority::Legendary);
    EXPECT_EQ(recorder->Count(GameEvents::QUIPMENTTOOL_PRIORITYCHANGE), changes + 1);
    // Clear gives the priority back at once; no frame is stepped before the check.
    tool->Clear();
    EXPECT_EQ(hammer->Priority(), EPriority::Secondary);
}

// Starts with no block in hand, then meets all the conditions, then takes away only the equipped
// state, so the last refusal can have no other cause.
TEST_F(HammerScene, TheActionIsPossibleOnlyWhileHoldingAnAllowedBlockEquippedAndIdle) {
    EXPECT_FALSE(hammer->IsAbleToUse());
    Hold(preview);
    AimFrom(1.0f);
    scene.StepFrames(1);
    EXPECT_TRUE(hammer->IsAbleToUse());
    EXPECT_TRUE(recorder->Last<bool>(GameEvents::TOOL_ABLE_USE, false));
    const int posts = recorder->Count(GameEvents::TOOL_ABLE_USE);
    scene.StepFrames(3);
    EXPECT_EQ(recorder->Count(GameEvents::TOOL_ABLE_USE), posts);   // only changes are posted

    hammer->set_isEquiped(false);
    scene.StepFrames(1);
    EXPECT_FALSE(hammer->IsAbleToUse());
}

// Counts frames from Interact until the tool is available again. The placing shows up as the first
// OnBlockConstruct post, at frame 8 of 16, and by the end the hammer must be back in its resting
// rotation.
TEST_F(HammerScene, TheSwingPlacesTheBlockHalfwayAndIsBusyForSixteenFrames) {
    Hold(preview);
    AimFrom(1.0f);
    const engine::Quaternion rest = hammerObject->transform()->rotation();
    hammer->Interact();
    int busyFrames = 0;
    int placedAt = -1;
    // The limit of 40 frames keeps a swing that never ends from hanging the test; it would then
    // fail on the frame count.
    while (!hammer->isToolAvailable && busyFrames < 40) {
        scene.StepFrames(1);
        ++busyFrames;
        if (placedAt < 0 && recorder->Count(EventNames::OnBlockConstruct) > 0) placedAt = busyFrames;
    }
    EXPECT_EQ(busyFrames, 16);
    EXPECT_EQ(placedAt, 8);
    EXPECT_EQ(recorder->Last<JunctionManager*>(EventNames::OnBlockConstruct), preview);
    EXPECT_EQ(tool->Item(), nullptr);
    EXPECT_LT(engine::Quat::Angle(hammerObject->transform()->rotation(), rest), 0.01f);
}

TEST_F(HammerScene, ARefusedSwingStillPlaysButKeepsTheBlock) {
    Hold(preview);
    AimFrom(1.0f);
    // The crate is put at (1, 0, 0), where the aim has just placed the preview, so the two
    // overlap.
    engine::GameObject* wall = scene.Create("Crate");
    wall->transform()->set_position({1, 0, 0});
    wall->AddComponent<engine::BoxCollider>();
    // Asks for the overlap check now, because no frame is stepped between adding the crate and
    // reading isBuildAllow.
    preview->GetComponent<PreviewHelper>()->ForceUpdate();
    ASSERT_FALSE(tool->isBuildAllow);
    hammer->Interact();
    // Twenty frames outlast the sixteen of a swing, so a late placement would be seen too.
    scene.StepFrames(20);
    EXPECT_TRUE(hammer->isToolAvailable);
    EXPECT_EQ(recorder->Count(EventNames::OnBlockConstruct), 0);
    EXPECT_EQ(tool->Item(), preview);
}

// The press alone must leave the count at 0. Turning on the release gives one turn per stroke,
// however long the key is held.
TEST_F(HammerScene, ReleasingRTurnsThePreview) {
    Hold(preview);
    AimFrom(1.0f);
    engine::InputFeed::KeyDown(engine::KeyCode::R);
    scene.StepFrames(1);
    EXPECT_EQ(tool->rotationBackup, 0);
    engine::InputFeed::KeyUp(engine::KeyCode::R);
    scene.StepFrames(1);
    EXPECT_EQ(tool->rotationBackup, 1);
}

TEST_F(HammerScene, ClickingThePreviewTurnsItAndClickingBesideItDoesNot) {
    Hold(preview);
    AimFrom(1.0f);   // the preview now stands at (1, 0, 0)
    engine::GameObject* eye = scene.Create("Eye");
    eye->set_tag("MainCamera");
    // The camera shares the preview's x and height and stands three metres in front of it, so the
    // middle of the screen falls on the preview.
    eye->transform()->set_position({1, 0, -3});
    eye->AddComponent<engine::Camera>();
    scene.StepFrames(1);
    const float cx = engine::Screen::width() / 2.0f, cy = engine::Screen::height() / 2.0f;
    struct Case {
        engine::Vector2 at;
        int turns;
    };
    // The turns are running totals: the click 300 pixels off the centre leaves the count at 1, and
    // the next one on the preview raises it to 2.
    const Case cases[] = {{{cx, cy}, 1}, {{cx, cy + 300}, 1}, {{cx, cy}, 2}};
    for (const Case& c : cases) {
        engine::InputFeed::MouseMove(c.at);
        engine::InputFeed::MouseButton(0, true);
        scene.StepFrames(1);
        engine::InputFeed::MouseButton(0, false);
        scene.StepFrames(1);
        EXPECT_EQ(tool->rotationBackup, c.turns) << c.at.y;
    }
    // Looking around with the pointer locked, the click is the action button through the
    // crosshair on the preview: it places the block as previewed and does not turn it.
    engine::Cursor::set_lockState(engine::CursorLockMode::Locked);
    engine::InputFeed::MouseMove({cx, cy});
    engine::InputFeed::MouseButton(0, true);
    scene.StepFrames(1);
    engine::InputFeed::MouseButton(0, false);
    scene.StepFrames(1);
    // The lock state belongs to the engine and not to this scene, so it is put back for the tests
    // that follow.
    engine::Cursor::set_lockState(engine::CursorLockMode::None);
    EXPECT_EQ(tool->rotationBackup, 2);
}

// Posting the choice does not swap the blocks at once: the old one is still held right after the
// post. The scene has no inventory to take it back, so it is destroyed, and the handle is needed
// because the raw pointer would dangle by then.
TEST_F(HammerScene, ANewChoiceReplacesTheUnplacedBlockAFrameLater) {
    Hold(preview);
    engine::Ref<engine::GameObject> old(preview->gameObject());
    JunctionManager* next = MakePlatform("Next", {0, 3, 10});
    Post(nullptr, GameEvents::TOOLEVENT_ITEMCHANGEPre, next);
    EXPECT_EQ(tool->Item(), preview);
    scene.StepFrames(2);
    EXPECT_EQ(tool->Item(), next);
    EXPECT_FALSE(old);
}

// The block was created as an object of its own, not under the hammer, and it must still not be
// left floating in the scene when the hammer is destroyed.
TEST_F(HammerScene, TheUnplacedBlockGoesWithTheHammer) {
    Hold(preview);
    engine::Ref<engine::GameObject> held(preview->gameObject());
    engine::Destroy(hammerObject);
    scene.StepFrames(2);
    EXPECT_FALSE(held);
}

TEST(HammerInventory, AnUnplacedBlockGoesBackToTheInventoryWhenReplacedOrWhenTheHammerGoes) {
    testing_support::SceneFixture scene;
    engine::LogCapture quiet;   // the catalogue's notes about templates not registered here
    // The inventory keeps state shared between instances, so it is reset here and again at the end
    // to keep the tests independent of each other.
    UI_Inventory::ResetSharedState();
    std::string problem;
    ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;
    engine::GameObject* canvas = scene.Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* inventory = content::BuildInventoryUi(canvas->transform(), nullptr, 10)->GetComponent<UI_Inventory>();
    ASSERT_NE(inventory, nullptr);

    engine::GameObject* hammerObject = scene.Create("Hammer");
    auto* tool = hammerObject->AddComponent<ConstructionTool>();
    auto* hammer = hammerObject->AddComponent<HammerController>();
    hammer->inventory = inventory;
    constexpr int kFoundation = 21;
    // Unlike the fixture's platforms, these carry a UI_Item with an id, which tells the inventory
    // what to count when a block comes back.
    auto block = [](const char* name) {
        JunctionManager* b = MakePlatform(name, {0, 3, 8});
        b->gameObject()->AddComponent<UI_Item>()->itemID = kFoundation;
        return b;
    };
    scene.StepFrames(1);
    // The inventory may already hold some of these, so the checks use differences. Replacing the
    // first block returns one, and destroying the hammer returns the second, which was in hand by
    // then.
    const int before = inventory->CountItem(kFoundation);

    tool->set_Item(block("First"));
    Post(nullptr, GameEvents::TOOLEVENT_ITEMCHANGEPre, block("Second"));
    scene.StepFrames(2);
    EXPECT_EQ(inventory->CountItem(kFoundation), before + 1);

    engine::Destroy(hammerObject);
    scene.StepFrames(1);
    EXPECT_EQ(inventory->CountItem(kFoundation), before + 2);
    UI_Inventory::ResetSharedState();
}

TEST(HammerBuildPanel, AChoiceWithAnItemShowsItsIconAndHidesThePanelWhenClicked) {
    testing_support::SceneFixture scene;
    engine::GameObject* panel = scene.Create("BuildPanel");
    panel->AddComponent<HammerBuildController>();
    auto make = [&](int id) {
        engine::GameObject* button = scene.Create("Choice", panel->transform());
        // The button is inactive while its id and sprite are set, so the element does not start
        // with default values.
        button->SetActive(false);
        button->AddComponent<engine::Image>();
        auto* element = button->AddComponent<HammerBuildElement>();
        element->_itemId = id;
        element->_sprite = "Icon" + std::to_string(id);
        button->SetActive(true);
        return element;
    };
    // An id of -1 stands for a choice without an item: its icon is not set and clicking it leaves
    // the panel open, whereas id 21 does both.
    HammerBuildElement* empty = make(-1);
    HammerBuildElement* wall = make(21);
    scene.StepFrames(1);
    EXPECT_EQ(wall->GetComponent<engine::Image>()->sprite, "Icon21");
    EXPECT_EQ(empty->GetComponent<engine::Image>()->sprite, "");

    empty->OnClick();
    EXPECT_TRUE(panel->activeSelf());
    wall->OnClick();
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
