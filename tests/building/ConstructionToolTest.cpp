// The construction and destruction tools: snapping onto the aimed free junction or ground cell,
// the rotation rules, the equality of points and rotations, placing, and the raycasters.
#include <gtest/gtest.h>

#include "building/BuildingController.h"
#include "building/GroundJunctionObject.h"
#include "building/construction/BuildingRaycast.h"
#include "building/construction/ConstructionTool.h"
#include "building/construction/DestructionTool.h"
#include "building/construction/PreviewController.h"
#include "building/construction/SimpleGrid.h"
#include "engine/render/Camera.h"
#include "framework/events/EventNames.h"
#include "tests/building/ConstructionWorld.h"

using construction_test::EventRecorder;
using construction_test::HitBelow;
using construction_test::JunctionOf;
using construction_test::MakePlatform;
using construction_test::MakeRecorder;
using construction_test::RayBelow;
using engine::Vector3;

namespace {

::testing::AssertionResult Near(const Vector3& got, const Vector3& want, float tolerance = 1e-4f) {
    // Compares by distance, not by component, and prints both points on failure. The default of
    // 0.1 mm absorbs the rounding of the snap's rotations and offsets.
    if (engine::Vec3::Distance(got, want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") is not ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

TEST(ConstructionCalcAxis, CrossesTheNormalsAndPicksAnAxisAcrossParallelOnes) {
    struct Case {
        Vector3 other, current, axis;
    };
    // Where the normals are not parallel the axis is other x current, so right and up give z.
    // Parallel or opposite normals have a zero cross product, which is no axis at all; z is taken
    // instead, or y when the normals themselves lie along z.
    const Case cases[] = {
        {engine::Vec3::up, engine::Vec3::down, {0, 0, 1}},     // a flip about z
        {engine::Vec3::up, engine::Vec3::up, {0, 0, 1}},
        {engine::Vec3::right, engine::Vec3::left, {0, 0, 1}},
        {engine::Vec3::forward, engine::Vec3::back, {0, 1, 0}},
        {engine::Vec3::right, engine::Vec3::up, {0, 0, 1}},    // not parallel: the cross product
        {engine::Vec3::up, engine::Vec3::forward, {1, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(ConstructionTool::CalcAxis(c.other, c.current), c.axis)) << c.other.x << c.other.y << c.other.z;
}

// Holds a target platform at the origin and a second platform as the tool's item. Tests move the
// item by calling Aim and read the outcome from its pose and from the recorded events, without a
// camera or a raycaster.
class ConstructionSnap : public ::testing::Test {
protected:
    testing_support::SceneFixture scene;
    ConstructionTool* tool = nullptr;
    JunctionManager* target = nullptr;
    JunctionManager* preview = nullptr;
    EventRecorder* recorder = nullptr;

    void SetUp() override {
        tool = scene.Create("Hammer")->AddComponent<ConstructionTool>();
        // As in the game, the preview goes onto the junction layer, out of the rays' way.
        scene.Create("Preview")->AddComponent<PreviewController>();
        target = MakePlatform("Target", {0, 0, 0});
        // Starts well away from the target, so a pose next to the target can only come from a
        // snap.
        preview = MakePlatform("Preview", {0, 3, 8});
        recorder = MakeRecorder({EventNames::OnToolItemUpdate, EventNames::OnJunctionFound, EventNames::OnBlockConstruct,
                                 EventNames::OnToolItemChange});
        // The frame is stepped before the item is set, so the components are running when the item
        // change is raised.
        scene.StepFrames(1);
        tool->set_Item(preview);
    }
    // Builds the ray and the hit from the same point and passes them straight to RayUpdate, which
    // does the snap within the call.
    void Aim(const Vector3& point, uint32_t mask = construction_test::kBlockMask) {
        tool->RayUpdate(RayBelow(point), HitBelow(point, mask));
    }
    Vector3 PreviewAt() const { return preview->transform()->position(); }
};

TEST_F(ConstructionSnap, ThePreviewSnapsItsOppositeJunctionOntoTheNearestFreeJunction) {
    struct Case {
        Vector3 aim, at;
    };
    // Aimed near a side, the preview's opposite side sits on it; near the middle, the top is
    // the nearest free junction and the preview's bottom goes onto it.
    const Case cases[] = {{{0.45f, 0, 0}, {1, 0, 0}},
                          {{-0.45f, 0, 0.05f}, {-1, 0, 0}},
                          {{0.05f, 0, 0.45f}, {0, 0, 1}},
                          {{0.0f, 0, -0.05f}, {0, 0.2f, 0}}};
    for (const Case& c : cases) {
        Aim(c.aim);
        EXPECT_TRUE(Near(PreviewAt(), c.at)) << c.aim.x << "," << c.aim.z;
        EXPECT_TRUE(engine::Quat::Equal(preview->transform()->rotation(), engine::Quat::identity));
    }
    // One update for each of the four poses; setting the item in SetUp raises none.
    EXPECT_EQ(recorder->Count(EventNames::OnToolItemUpdate), 4);
    EXPECT_TRUE(recorder->Last<bool>(EventNames::OnJunctionFound));
}

TEST_F(ConstructionSnap, TheSameHitPointOrTheSameJunctionChangesNothing) {
    Aim({0.45f, 0, 0});
    const int updates = recorder->Count(EventNames::OnToolItemUpdate);
    const int found = recorder->Count(EventNames::OnJunctionFound);
    Aim({0.45f, 0, 0});
    EXPECT_EQ(recorder->Count(EventNames::OnJunctionFound), found);   // nothing moved: nothing raised
    // A different point passes the first check, yet the nearest free junction is still the right
    // one. The preview already sits there, so no further update may be raised.
    Aim({0.46f, 0, 0.02f});                                            // the same free junction
    EXPECT_EQ(recorder->Count(EventNames::OnToolItemUpdate), updates);
    EXPECT_TRUE(Near(PreviewAt(), {1, 0, 0}));
}

TEST_F(ConstructionSnap, AttachedJunctionsAreSkipped) {
    JunctionManager* neighbour = MakePlatform("Neighbour", {1, 0, 0});
    // Attaching is what marks a junction as taken. The neighbour's body alone would not show this,
    // as the aim still falls on the target.
    JunctionOf(target, EJunctionType::Right)->set_AttachedJunction(JunctionOf(neighbour, EJunctionType::Left));
    // From here the top junction is about 0.46 m away, while the front and back ones are about
    // 0.67 m away, so the top comes next.
    Aim({0.45f, 0, 0});
    // The right side is taken; the top is the nearest free junction now.
    EXPECT_TRUE(Near(PreviewAt(), {0, 0.2f, 0}));
}

TEST_F(ConstructionSnap, QuarterTurnsComeBackToTheStartAfterFourAndAreKeptAcrossReSnaps) {
    Aim({0.05f, 0, 0.45f});
    const engine::Quaternion start = preview->transform()->rotation();
    for (int i = 1; i <= 4; ++i) {
        tool->Rotate();
        // The count runs 1, 2, 3 and back to 0, so a whole turn leaves nothing to carry into the
        // next snap.
        EXPECT_EQ(tool->rotationBackup, i % 4);
    }
    // Four quarter turns make the same pose (the quaternion's sign flips with a whole turn).
    EXPECT_LT(engine::Quat::Angle(preview->transform()->rotation(), start), 0.01f);
    // The turn is about the selected junction, which stays on the target junction.
    EXPECT_TRUE(Near(JunctionOf(preview, EJunctionType::Backfront)->GetPosition(ESpaceType::World), {0, 0, 0.5f}));

    // This fifth turn brings the count to 1. The snap onto another junction must apply that one
    // quarter again, now about the normal of the preview's left junction, which is why the
    // expected axis is left.
    tool->Rotate();
    Aim({0.45f, 0, 0});
    const engine::Quaternion quarter = engine::Quat::AngleAxis(90, engine::Vec3::left);
    EXPECT_TRUE(engine::Quat::Equal(preview->transform()->rotation(), quarter));
    EXPECT_TRUE(Near(JunctionOf(preview, EJunctionType::Left)->GetPosition(ESpaceType::World), {0.5f, 0, 0}));
}

TEST_F(ConstructionSnap, AdvancingTheSelectedJunctionMakesTheNextRayAtTheSamePointCount) {
    Aim({0.45f, 0, 0});
    ASSERT_EQ(preview->Selected(), JunctionOf(preview, EJunctionType::Left));
    // Moves the selection on and forgets the junction last snapped to. Without that, the next ray
    // at the unchanged point would be dropped as a repeat and the new selection would have no
    // effect.
    tool->RotatePoint();
    EXPECT_EQ(preview->Selected(), JunctionOf(preview, EJunctionType::Right));
    EXPECT_EQ(tool->junctionBackup.get(), nullptr);
    const int found = recorder->Count(EventNames::OnJunctionFound);
    Aim({0.45f, 0, 0});
    EXPECT_EQ(recorder->Count(EventNames::OnJunctionFound), found + 1);
    // The snap chooses the nearest opposite junction again, so the pose stays.
    EXPECT_EQ(preview->Selected(), JunctionOf(preview, EJunctionType::Left));
    EXPECT_TRUE(Near(PreviewAt(), {1, 0, 0}));
}

TEST_F(ConstructionSnap, SettingTheItemForgetsTheSnapAndTheTurns) {
    Aim({0.45f, 0, 0});
    tool->Rotate();
    // The same block is set again, so the reset must not depend on the item being a different one.
    tool->set_Item(preview);
    EXPECT_EQ(tool->rotationBackup, 0);
    EXPECT_EQ(tool->junctionBackup.get(), nullptr);
    // The stored point matters as well: if it were kept, a new item would ignore the first ray
    // that hits where the last one did.
    EXPECT_TRUE(engine::Vec3::Equal(tool->rayPointBackup, engine::Vec3::zero));
}

TEST_F(ConstructionSnap, UsePlacesOnlyWhileAllowedAndHandsTheBlockOver) {
    Aim({0.45f, 0, 0});
    // The flag is set by hand, so the test covers Use alone and not the placement test that
    // normally feeds it.
    tool->isBuildAllow = false;
    tool->Use();
    EXPECT_EQ(tool->Item(), preview);
    EXPECT_EQ(recorder->Count(EventNames::OnBlockConstruct), 0);

    tool->isBuildAllow = true;
    tool->Use();
    // Placing lets go of the item and clears the snap point, so a second Use has nothing left to
    // place. The construct event still carries the block, which is how its receiver gets hold of
    // it.
    EXPECT_EQ(tool->Item(), nullptr);
    EXPECT_TRUE(engine::Vec3::Equal(tool->snapPoint, engine::Vec3::zero));
    EXPECT_EQ(recorder->Last<JunctionManager*>(EventNames::OnBlockConstruct), preview);
    // The preview is passed as the fallback, so null here means that an item change to "nothing"
    // was really raised.
    EXPECT_EQ(recorder->Last<JunctionManager*>(EventNames::OnToolItemChange, preview), nullptr);
}

TEST_F(ConstructionSnap, AimingAtNoOwnerKeepsANearOneAndOtherwiseHidesThePreview) {
    engine::GameObject* rock = scene.Create("Rock");
    rock->transform()->set_position({0, 0, 3});
    rock->AddComponent<engine::BoxCollider>();
    Aim({0.45f, 0, 0});
    // The tool stands 8.5 m from the target: the rock is no owner and the target is too far.
    tool->transform()->set_position({0, 0, 8.5f});
    Aim({0.1f, 0, 3.1f});
    EXPECT_FALSE(recorder->Last<bool>(EventNames::OnJunctionFound, true));
    EXPECT_EQ(tool->otherBackup.get(), nullptr);

    // The hit on the rock dropped the owner, so the target is aimed at once more to have one that
    // can be kept.
    Aim({0.44f, 0, 0.01f});
    // Now the tool is 1.5 m from the target, near enough for it to stay the owner while the ray
    // rests on the rock. The preview stays shown, where at 8.5 m it was hidden.
    tool->transform()->set_position({0, 0, 1.5f});
    Aim({0.1f, 0, 3.2f});
    EXPECT_TRUE(recorder->Last<bool>(EventNames::OnJunctionFound, false));
    EXPECT_NE(tool->otherBackup.get(), nullptr);
}

// Adds a ground slab 20 m away from the target platform, so rays at the slab can't meet the
// target. It is 0.1 m thick and its top lies at y = 0.05.
class ConstructionGround : public ConstructionSnap {
protected:
    GroundJunctionObject* anchor = nullptr;
    void SetUp() override {
        ConstructionSnap::SetUp();
        engine::GameObject* ground = scene.Create("Ground");
        ground->transform()->set_position({20, 0, 0});
        ground->AddComponent<engine::BoxCollider>()->set_size({10, 0.1f, 10});
        anchor = ground->AddComponent<GroundJunctionObject>();
        scene.StepFrames(1);
    }
};

TEST_F(ConstructionGround, AimingAlongAGroundAnchorSnapsToEachNewGridCell) {
    // The expected positions below hold for this cell size alone, so the test stops here if it
    // changes.
    ASSERT_FLOAT_EQ(SimpleGrid::CellSize, 0.2f);
    Aim({20.33f, 0, 0.47f});
    // Cells start at multiples of 0.2 and the snap takes their centres: 20.33 lies between 20.2
    // and 20.4 and gives 20.3, and 0.47 gives 0.5. The height is the slab's top plus half the
    // platform, 0.05 + 0.1.
    EXPECT_TRUE(Near(PreviewAt(), {20.3f, 0.15f, 0.5f}));
    Aim({20.53f, 0, 0.47f});
    EXPECT_TRUE(Near(PreviewAt(), {20.5f, 0.15f, 0.5f}));
    EXPECT_EQ(recorder->Count(EventNames::OnToolItemUpdate), 2);
}

TEST_F(ConstructionGround, PointsAndPosesWithinTheEqualityLimitsCountAsUnchanged) {
    Aim({20.33f, 0, 0.47f});
    const int updates = recorder->Count(EventNames::OnToolItemUpdate);
    const int found = recorder->Count(EventNames::OnJunctionFound);
    // A point less than 1e-5 m off is the same point.
    tool->RayUpdate(RayBelow({20.33f, 0, 0.47f}), [&] {
        engine::RaycastHit hit = HitBelow({20.33f, 0, 0.47f});
        // Floats near 20 are about 2e-6 apart, so this step survives rounding and the point does
        // differ, though by less than the limit.
        hit.point += Vector3(5e-6f, 0, 0);
        return hit;
    }());
    EXPECT_EQ(recorder->Count(EventNames::OnJunctionFound), found);
    // Another point of the same cell re-snaps to where the preview already stands: no update.
    Aim({20.37f, 0, 0.43f});
    // The point has moved too far to be a repeat, so the junction is reported again. 20.37 and
    // 0.43 still fall in the cell centred on 20.3 and 0.5, so the pose is equal and no update
    // follows.
    EXPECT_EQ(recorder->Count(EventNames::OnJunctionFound), found + 1);
    EXPECT_EQ(recorder->Count(EventNames::OnToolItemUpdate), updates);
}

// Walks one tool over a removable block, a fixed one and a plain rock, counting item changes on
// the way. The three stand 3 m apart, so each ray meets just one of them.
TEST(ConstructionDestruction, HoldsOnlyRemovableBlocksAndHandsThemToTheManager) {
    testing_support::SceneFixture scene;
    auto* tool = scene.Create("Axe")->AddComponent<DestructionTool>();
    JunctionManager* removable = MakePlatform("Removable", {0, 0, 0});
    JunctionManager* fixed = MakePlatform("Fixed", {3, 0, 0});
    // Set before the first ray, as the flag is what decides whether the tool may hold the block.
    fixed->GetComponent<SimpleBuildingBlock>()->isDestructable = false;
    engine::GameObject* rock = scene.Create("Rock");
    rock->transform()->set_position({6, 0, 0});
    rock->AddComponent<engine::BoxCollider>();
    EventRecorder* recorder = MakeRecorder({EventNames::OnToolItemChange, EventNames::OnBlockDestruct});
    scene.StepFrames(1);

    tool->RayUpdate(RayBelow({0, 0, 0}), HitBelow({0, 0, 0}));
    EXPECT_EQ(tool->Item(), removable->gameObject());
    // Another point on the held block is no change of item, so the count stays at one.
    tool->RayUpdate(RayBelow({0.1f, 0, 0}), HitBelow({0.1f, 0, 0}));
    EXPECT_EQ(recorder->Count(EventNames::OnToolItemChange), 1);
    tool->RayUpdate(RayBelow({3, 0, 0}), HitBelow({3, 0, 0}));
    EXPECT_EQ(tool->Item(), nullptr);
    EXPECT_EQ(recorder->Count(EventNames::OnToolItemChange), 2);
    // The fixed block has already emptied the tool. Going from nothing to nothing raises no event.
    tool->RayUpdate(RayBelow({6, 0, 0}), HitBelow({6, 0, 0}));
    EXPECT_EQ(recorder->Count(EventNames::OnToolItemChange), 2);

    // Nothing is held at this point, and Use must then do nothing instead of sending an empty
    // block to be destroyed.
    tool->Use();
    EXPECT_EQ(recorder->Count(EventNames::OnBlockDestruct), 0);
    tool->RayUpdate(RayBelow({0, 0, 0}), HitBelow({0, 0, 0}));
    tool->Use();
    EXPECT_EQ(recorder->Last<engine::GameObject*>(EventNames::OnBlockDestruct), removable->gameObject());
    EXPECT_EQ(tool->Item(), nullptr);
}

// Stands for a subscriber that can be destroyed. The counter lives on the component itself, so its
// handler must not run once the component is gone.
class RaycastProbe : public engine::Component {
public:
    int hits = 0;
};

TEST(ConstructionRaycast, HandsTheMiddleHitToSubscribersDropsGoneOnesAndSaysWhenItMisses) {
    testing_support::SceneFixture scene;
    engine::GameObject* cam = scene.Create("Camera");
    // The tag is what makes this the main camera. From z = -5 it looks along +z, so the middle of
    // the screen meets the unit box at its front face, z = -0.5.
    cam->set_tag("MainCamera");
    cam->transform()->set_position({0, 0, -5});
    cam->AddComponent<engine::Camera>();
    engine::GameObject* box = scene.Create("Box");
    box->AddComponent<engine::BoxCollider>();
    auto* raycast = scene.Create("Raycast")->AddComponent<BuildingRaycast>();
    auto* kept = scene.Create("Kept")->AddComponent<RaycastProbe>();
    auto* gone = scene.Create("Gone")->AddComponent<RaycastProbe>();
    std::vector<Vector3> points;
    raycast->Subscribe(kept, [&](const engine::Ray&, const engine::RaycastHit& hit) { points.push_back(hit.point); });
    raycast->Subscribe(gone, [&](const engine::Ray&, const engine::RaycastHit&) { ++gone->hits; });
    EventRecorder* recorder = MakeRecorder({GameEvents::RAYCASTCOLLISION_NOT_FOUND});

    scene.StepFrames(1);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(Near(points[0], {0, 0, -0.5f}, 1e-3f));
    EXPECT_EQ(gone->hits, 1);

    engine::Destroy(gone->gameObject());
    // The subscriber goes away at a frame's end, and the second frame gives the raycaster a pass
    // in which to drop the handler. The remaining one has received three hits by now.
    scene.StepFrames(2);
    EXPECT_EQ(raycast->handlers.size(), 1u);
    EXPECT_EQ(recorder->Count(GameEvents::RAYCASTCOLLISION_NOT_FOUND), 0);

    engine::Destroy(box);   // gone at the end of the next frame
    scene.StepFrames(2);
    // The box is still hit in the first of the two frames, the fourth hit in all. The second frame
    // misses, and that single miss raises the single event.
    EXPECT_EQ(points.size(), 4u);
    EXPECT_EQ(recorder->Count(GameEvents::RAYCASTCOLLISION_NOT_FOUND), 1);
}

TEST(ConstructionRaycast, ASecondRaycasterOfAKindDestroysItsOwnObject) {
    testing_support::SceneFixture scene;
    auto* first = scene.Create("First")->AddComponent<BuildingRaycast>();
    // A Ref turns false once its object is destroyed, so it can be tested after the frame where a
    // plain pointer would dangle.
    engine::Ref<engine::GameObject> second(scene.Create("Second"));
    second->AddComponent<BuildingRaycast>();
    auto* helper = scene.Create("Helper")->AddComponent<RaycastToScreenMiddleHelper>();
    // The first raycaster keeps the instance and the second takes its whole object down with it.
    // The helper is of another type with an instance of its own, so it is left alone.
    scene.StepFrames(1);
    EXPECT_EQ(BuildingRaycast::Instance(), first);
    EXPECT_FALSE(second);
    EXPECT_EQ(RaycastToScreenMiddleHelper::Instance(), helper);
}

}  // namespace
