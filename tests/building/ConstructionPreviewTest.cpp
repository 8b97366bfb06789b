// The preview: its placement test with the shrunken, turned box; the limit walls entering and
// leaving; the tint; and what previewing changes on the object and gives back.
#include <gtest/gtest.h>

#include "building/construction/BuildingBorders.h"
#include "building/construction/ConstructionTool.h"
#include "building/construction/PreviewController.h"
#include "building/construction/PreviewHelper.h"
#include "building/construction/RenderedObject.h"
#include "engine/log/Log.h"
#include "framework/events/EventNames.h"
#include "tests/building/ConstructionWorld.h"

using construction_test::EventRecorder;
using construction_test::MakeRecorder;
using engine::Vector3;

namespace {

// The size goes to the collider in local units, so a scale set on the object later multiplies it:
// size 1 under scale 3 spans 3 m. The layer defaults to 0, the one the placement tests use for a
// plain obstacle.
engine::GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size, int layer = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->set_position(at);
    go->set_layer(layer);
    go->AddComponent<engine::BoxCollider>()->set_size(size);
    return go;
}

// The object previewed for `tool`, its state settled once.
PreviewHelper* PreviewFor(engine::GameObject* go, ConstructionTool* tool) {
    // Setup must come first, as it ties the helper to the tool. ForceUpdate then runs the
    // placement test at once, so the flags can be read without stepping a frame. Colliders that
    // should count must therefore be in the scene before this call.
    auto* helper = go->AddComponent<PreviewHelper>();
    helper->Setup(tool);
    helper->ForceUpdate();
    return helper;
}

// Gives each test a tool that has passed its first frame. The tests build their own colliders and
// turn an object into a preview through Preview(), which needs the tool made in SetUp.
class ConstructionPreview : public ::testing::Test {
protected:
    testing_support::SceneFixture scene;
    ConstructionTool* tool = nullptr;

    void SetUp() override {
        tool = scene.Create("Hammer")->AddComponent<ConstructionTool>();
        scene.StepFrames(1);   // the tool subscribes before its first frame
    }
    PreviewHelper* Preview(engine::GameObject* go) { return PreviewFor(go, tool); }
};

// A plain TEST instead of the fixture, because each row needs a scene and a tool of its own. With
// the face at x - 0.5, x = 0.9 puts it at 0.4 m, outside the 0.35 m reach although the full boxes
// overlap by 0.1 m; x = 0.8 puts it at 0.3 m, inside.
TEST(ConstructionPreviewBox, AGrazingNeighbourIsAllowedAndADeepOneRefused) {
    struct Case {
        float neighbourX;
        bool allowed;
    };
    // The shrunken box reaches 0.35 m from the centre; the neighbour's face lies at x - 0.5.
    const Case cases[] = {{1.0f, true}, {0.9f, true}, {0.8f, false}, {0.5f, false}};
    for (const Case& c : cases) {
        // Made anew in each pass, so a neighbour from an earlier row can't decide this one.
        testing_support::SceneFixture scene;
        auto* tool = scene.Create("Hammer")->AddComponent<ConstructionTool>();
        Box("Neighbour", {c.neighbourX, 0, 0}, {1, 1, 1});
        PreviewHelper* helper = PreviewFor(Box("Preview", {0, 0, 0}, {1, 1, 1}), tool);
        EXPECT_EQ(helper->IsBuildAllow(), c.allowed) << c.neighbourX;
        EXPECT_EQ(helper->isIntersects, !c.allowed) << c.neighbourX;
    }
}

TEST_F(ConstructionPreview, CollidersOnTheWallAndJunctionLayersNeverCountAsAnIntersection) {
    // Both colliders overlap the preview's shrunken box: the wall encloses it whole, and the
    // junction box spans -0.05 to 0.45 m in x. Their layers, 2 and 12, are thus what keeps them
    // out of the result.
    Box("Wall", {0, 0, 0}, {2, 2, 2}, 2);
    Box("Junction", {0.2f, 0, 0}, {0.5f, 0.5f, 0.5f}, 12);
    PreviewHelper* helper = Preview(Box("Preview", {0, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(helper->isIntersects);
    EXPECT_TRUE(helper->IsBuildAllow());
}

TEST_F(ConstructionPreview, TheTestBoxIsTheCollidersOwnBoxTurnedWithTheBlockNotItsWorldBox) {
    // A long thin bar turned 45 degrees: its world box is a wide square, and a post standing in
    // that square's corner beside the bar touches nothing of the bar itself.
    Box("Post", {0.35f, 0, 0.35f}, {0.2f, 1, 0.2f});
    // The bar is 2 m long and 0.2 m thick. Turned by 45 degrees, its world box reaches (1 + 0.1) *
    // 0.707, about 0.78 m, in x and z; even shrunk to 0.54 m that square would hold the post at
    // 0.35 m. The bar itself runs along the other diagonal, about 0.5 m from the post's centre.
    engine::GameObject* bar = Box("Bar", {0, 0, 0}, {2, 0.2f, 0.2f});
    bar->transform()->set_rotation(engine::Quat::Euler(0, 45, 0));
    // The rotation was set after the collider was added, so physics is brought up to date before
    // the overlap test asks it about the scene.
    engine::Physics::SyncTransforms();
    PreviewHelper* helper = Preview(bar);
    EXPECT_FALSE(helper->isIntersects);
    EXPECT_TRUE(helper->IsBuildAllow());

    // The same post at the bar's end is inside the bar's own shrunken box.
    engine::GameObject* post = Box("EndPost", {0.45f, 0, -0.45f}, {0.2f, 1, 0.2f});
    (void)post;
    // The helper has already settled on "no intersection", so this also shows that a repeated test
    // picks up a collider added later. The end post lies 0.64 m along the bar, within the 0.7 m
    // that the shrunken half length leaves.
    helper->ForceUpdate();
    EXPECT_TRUE(helper->isIntersects);
}

TEST_F(ConstructionPreview, TheTestBoxFollowsTheCollidersScaleAndCentre) {
    Box("Neighbour", {1.4f, 0, 0}, {1, 1, 1});
    engine::GameObject* go = Box("Preview", {0, 0, 0}, {1, 1, 1});
    go->transform()->set_localScale({3, 1, 1});   // 0.7 of 1.5 m reaches 1.05 m: past the neighbour's face at 0.9 m
    PreviewHelper* helper = Preview(go);
    EXPECT_TRUE(helper->isIntersects);

    go->transform()->set_localScale({1, 1, 1});
    // With the scale back at 1 and the centre at -2, the test box spans -2.35 to -1.65 m in x,
    // while the object's own position has not changed.
    go->GetComponent<engine::BoxCollider>()->set_center({-2, 0, 0});
    helper->ForceUpdate();
    EXPECT_FALSE(helper->isIntersects);
}

// Adds a plot with limit walls and a preview standing free in the middle of it. The event recorder
// is made before the preview, so it is listening when the allowed state first settles.
class ConstructionLimits : public ConstructionPreview {
protected:
    EventRecorder* recorder = nullptr;
    engine::GameObject* preview = nullptr;
    PreviewHelper* helper = nullptr;

    void SetUp() override {
        // The base goes first: Preview() below hands over the tool that it creates.
        ConstructionPreview::SetUp();
        recorder = MakeRecorder({EventNames::OnBuildAllowedChangeState});
        auto* borders = scene.Create("Plot")->AddComponent<BuildingBorders>();
        borders->buildingLimit = {5, 2, 5};
        scene.StepFrames(1);   // the walls are made before the first frame
        // At a height of 0.5 m the unit box stands on y = 0, level with the foot of the side
        // walls, so moving it sideways is enough to touch one.
        preview = Box("Preview", {0, 0.5f, 0}, {1, 1, 1});
        helper = Preview(preview);
        scene.StepFrames(2);
    }
    // No ForceUpdate here: the helper has to notice the walls by itself while the frames run, and
    // three frames give it time to do so.
    void MoveTo(const Vector3& at) {
        preview->transform()->set_position(at);
        scene.StepFrames(3);
    }
};

TEST_F(ConstructionLimits, TouchingALimitWallRefusesAndLeavingItAllowsAgain) {
    ASSERT_TRUE(helper->IsBuildAllow());
    // The preview's right face comes to 5.7 m, past the wall's position. A wall raises isLimits
    // and leaves isIntersects alone; either flag is enough to refuse building.
    MoveTo({5.2f, 0.5f, 0});   // the right wall stands at 5.5 m, 0.25 m thick
    EXPECT_TRUE(helper->isLimits);
    EXPECT_FALSE(helper->isIntersects);
    EXPECT_FALSE(helper->IsBuildAllow());
    // The second argument is the opposite of the expected value, so the check can't pass merely
    // because no event was recorded.
    EXPECT_FALSE(recorder->Last<bool>(EventNames::OnBuildAllowedChangeState, true));

    // Nothing at all stays in the preview out here: the flag must still clear.
    MoveTo({0, 0.5f, 0});
    EXPECT_FALSE(helper->isLimits);
    EXPECT_TRUE(helper->IsBuildAllow());
    EXPECT_TRUE(recorder->Last<bool>(EventNames::OnBuildAllowedChangeState, false));
}

TEST_F(ConstructionLimits, AWallKeepsRefusingWhileOtherCollidersStayInThePreviewToo) {
    // Junction-layer colliders stay in the volume beside the wall; whichever is reported last,
    // the wall still counts.
    for (float z : {-0.3f, 0.0f, 0.3f}) Box("Junction", {5.0f, 0.5f, z}, {0.2f, 0.2f, 0.2f}, 12);
    preview->transform()->set_position({5.2f, 0.5f, 0});
    // The first two frames are left for the state to settle. After that each frame is checked,
    // since a flag that flickers with the order of contacts could look right at the end.
    for (int step = 0; step < 10; ++step) {
        scene.StepFrames(1);
        if (step >= 2) {
            EXPECT_TRUE(helper->isLimits) << step;
            EXPECT_FALSE(helper->IsBuildAllow()) << step;
        }
    }
    // The junction boxes stay behind at x = 5, so the preview leaves them and the wall in the same
    // move.
    MoveTo({0, 0.5f, 0});
    EXPECT_FALSE(helper->isLimits);
}

TEST(ConstructionBorders, ThePlotMakesFiveTriggerWallsOnTheIgnoreLayer) {
    testing_support::SceneFixture fresh;
    engine::GameObject* plot = fresh.Create("Plot");
    plot->transform()->set_localScale({2, 1, 1});
    // The limits act as half lengths: z = 4 gives side walls 8 m long, and y = 2 gives walls 4 m
    // high with the top one at y = 4. Lengths in x also take the plot's scale: 5 * 2 * 2 = 20.
    plot->AddComponent<BuildingBorders>()->buildingLimit = {5, 2, 4};
    fresh.StepFrames(1);
    struct Case {
        const char* name;
        Vector3 position, size, center;
    };
    const Case cases[] = {
        {"leftSide", {-5.5f, 0, 0}, {1.0f, 4, 8}, {0, 2, 0}},
        {"rightSide", {5.5f, 0, 0}, {1.0f, 4, 8}, {0, 2, 0}},
        {"forwardSide", {0, 0, 4.4f}, {20, 4, 0.5f}, {0, 2, 0}},
        {"backwardSide", {0, 0, -4.4f}, {20, 4, 0.5f}, {0, 2, 0}},
        {"upSide", {0, 4, 0}, {20, 0.5f, 8}, {0, 0.1f, 0}},
    };
    // Exactly five children, so the lookups by name below account for each wall and leave no room
    // for an extra one.
    ASSERT_EQ(plot->transform()->childCount(), 5);
    for (const Case& c : cases) {
        engine::Transform* wall = plot->transform()->Find(c.name);
        ASSERT_NE(wall, nullptr) << c.name;
        EXPECT_TRUE(engine::Vec3::Equal(wall->localPosition(), c.position)) << c.name;
        EXPECT_EQ(wall->gameObject()->layer(), 2) << c.name;
        EXPECT_NE(wall->GetComponent<BuildStopProxi>(), nullptr) << c.name;
        auto* box = wall->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << c.name;
        EXPECT_TRUE(box->isTrigger());
        EXPECT_TRUE(engine::Vec3::Equal(box->size(), c.size)) << c.name;
        EXPECT_TRUE(engine::Vec3::Equal(box->center(), c.center)) << c.name;
    }
}

// The limit is left at its default here, and a frame is stepped so the walls would have had their
// chance to appear.
TEST_F(ConstructionPreview, NoLimitMakesNoWalls) {
    engine::GameObject* plot = scene.Create("Plot");
    plot->AddComponent<BuildingBorders>();
    scene.StepFrames(1);
    EXPECT_EQ(plot->transform()->childCount(), 0);
}

// Adds the controller that turns the tool's item into a preview. The two materials are set before
// a test chooses an item, because the tint is applied as soon as the preview starts.
class ConstructionPreviewController : public ConstructionPreview {
protected:
    PreviewController* controller = nullptr;
    std::shared_ptr<engine::Material> allowed = std::make_shared<engine::Material>("Allowed");
    std::shared_ptr<engine::Material> refused = std::make_shared<engine::Material>("Refused");

    void SetUp() override {
        ConstructionPreview::SetUp();
        controller = scene.Create("Preview")->AddComponent<PreviewController>();
        controller->mainMaterial = allowed;
        controller->intersectMaterial = refused;
    }
    // Returns the address of the shared material, so the tests compare identity: a copy with equal
    // contents would not pass.
    static engine::Material* MaterialOf(JunctionManager* block) {
        return block->GetComponent<engine::Renderer>()->sharedMaterial().get();
    }
};

TEST_F(ConstructionPreviewController, APreviewIsTintedByItsStateAndGivenBackAsItWasWhenItEnds) {
    JunctionManager* block = construction_test::MakePlatform("Block", {0, 0, 0});
    engine::GameObject* go = block->gameObject();
    engine::Material* own = MaterialOf(block);

    // Choosing the item is all it takes. The controller answers within this call by adding the
    // helper and the body, changing the layer, the trigger flag and the tint; no frame is stepped
    // before the checks.
    tool->set_Item(block);
    auto* helper = go->GetComponent<PreviewHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(go->layer(), 12);
    EXPECT_TRUE(go->GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_NE(go->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(MaterialOf(block), allowed.get());

    Box("Neighbour", {0.2f, 0, 0}, {1, 1, 1});
    // The neighbour alone changes nothing yet. The update event is what makes the preview test its
    // place again and swap the tint.
    Post(tool, EventNames::OnToolItemUpdate, block);
    EXPECT_EQ(MaterialOf(block), refused.get());

    tool->set_Item(nullptr);
    EXPECT_EQ(MaterialOf(block), own);
    EXPECT_EQ(go->layer(), 0);
    EXPECT_FALSE(go->GetComponent<engine::BoxCollider>()->isTrigger());
    auto* body = go->GetComponent<engine::Rigidbody>();
    // Destroying a component takes effect at the end of a frame, so the body may still be found
    // here. It must at least be switched off by now; after the next frame it and the helper are
    // gone.
    EXPECT_TRUE(!body || !body->enabled());
    scene.StepFrames(1);
    EXPECT_EQ(go->GetComponent<PreviewHelper>(), nullptr);
    EXPECT_EQ(go->GetComponent<engine::Rigidbody>(), nullptr);
}

TEST_F(ConstructionPreviewController, TheItemMayBeAnyComponentOrObjectAndAnythingElseIsLogged) {
    JunctionManager* block = construction_test::MakePlatform("Block", {0, 0, 0});
    engine::GameObject* go = block->gameObject();
    struct Case {
        // std::any gives a value back only under the exact type it was stored with. A block
        // pointer, a Component pointer and an IBlock pointer to the same object are therefore
        // separate cases, each of which must be recognised.
        std::any param;
        bool previewed;
    };
    const Case cases[] = {{std::any(block), true},
                          {std::any(go), true},
                          {std::any(static_cast<engine::Component*>(block)), true},
                          {std::any(static_cast<IBlock*>(go->GetComponent<SimpleBuildingBlock>())), true},
                          {std::any(), false},
                          {std::any(static_cast<JunctionManager*>(nullptr)), false}};
    for (const Case& c : cases) {
        controller->ItemChange(tool, c.param);
        EXPECT_EQ(controller->previewObject.get(), c.previewed ? go : nullptr);
        // An empty parameter ends the preview, so the next row starts from none and can't pass on
        // what this one left.
        controller->ItemChange(tool, {});
    }
    // Capturing starts after the table, so the error found below comes from the int and not from
    // the empty or null rows.
    engine::LogCapture capture;
    controller->ItemChange(tool, std::any(42));
    EXPECT_EQ(controller->previewObject.get(), nullptr);
    bool logged = false;
    for (const auto& line : capture.lines())
        logged = logged || (line.level == engine::LogLevel::Error && line.text == "Error of param type!");
    EXPECT_TRUE(logged);
}

TEST_F(ConstructionPreviewController, AHiddenPreviewIsRefusedAndSettlesAgainWhenShown) {
    JunctionManager* block = construction_test::MakePlatform("Block", {0, 0, 0});
    tool->set_Item(block);
    auto* helper = block->GetComponent<PreviewHelper>();
    // Hiding deactivates the object, and both the helper and the tool must then report a refusal,
    // or a block that can't be seen could be placed.
    Post(tool, EventNames::OnOutOfRangeChangeState, false);
    EXPECT_FALSE(block->gameObject()->activeSelf());
    EXPECT_FALSE(helper->IsBuildAllow());
    EXPECT_FALSE(tool->isBuildAllow);

    // Showing it settles the state within the same call: the same helper is read again and allows
    // building without a frame in between.
    Post(tool, EventNames::OnJunctionFound, true);
    EXPECT_TRUE(block->gameObject()->activeSelf());
    EXPECT_TRUE(helper->IsBuildAllow());
    EXPECT_TRUE(tool->isBuildAllow);
}

TEST(ConstructionRenderedObject, TheComplexFormTintsEveryRendererButTheIgnoredOnes) {
    testing_support::SceneFixture scene;
    engine::GameObject* root = scene.Create("Block");
    auto own = std::make_shared<engine::Material>("Own");
    auto glow = std::make_shared<engine::Material>("Glow");
    root->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(own);
    engine::GameObject* child = scene.Create("Plank", root->transform());
    child->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(own);
    engine::GameObject* marker = scene.Create("Glow", root->transform());
    marker->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(glow);
    marker->AddComponent<RendererIgnoreHelper>();
    // Added once the hierarchy is complete, with the marker's ignore component already in place.
    auto* rendered = root->AddComponent<ComplexRenderedObject>();

    auto tint = std::make_shared<engine::Material>("Tint");
    rendered->SetMaterial(tint);
    EXPECT_EQ(root->GetComponent<engine::Renderer>()->sharedMaterial(), tint);
    EXPECT_EQ(child->GetComponent<engine::Renderer>()->sharedMaterial(), tint);
    EXPECT_EQ(marker->GetComponent<engine::Renderer>()->sharedMaterial(), glow);
    // The child began with the same material as the root, so getting "Own" back shows that the
    // tint was undone below the root too.
    rendered->RevertSourceMaterial();
    EXPECT_EQ(child->GetComponent<engine::Renderer>()->sharedMaterial(), own);
}

}  // namespace
