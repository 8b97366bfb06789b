/*
 * Checks the engine's rotations, transform hierarchy and number helpers against values that can be
 * worked out by hand. The hierarchy tests build objects in a SceneFixture, move or reparent them,
 * then compare world and local poses, child order and the version counters that tell other systems
 * about a change. SetParent moves one child and AdoptChildren a list, and the second is held to
 * the results of the first. Vectors are compared with a tolerance, because rotations bring
 * rounding error.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(EulerAngles, RoundTripThroughQuaternionsInZXYOrder) {
    struct Case { Vector3 in, out; };
    // Angles read back from 0 up to 360, so -10 becomes 350 and 370 becomes 10. Pitch 120 comes
    // back as 180 - 120 = 60 with yaw and roll half a turn further on, which is the same
    // orientation.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 0, 0}, {30, 0, 0}},
        {{0, 45, 0}, {0, 45, 0}},
        {{0, 0, 60}, {0, 0, 60}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{80, 190, 5}, {80, 190, 5}},
        {{120, 0, 0}, {60, 180, 180}},   // pitch beyond 90 reads back as an equivalent rotation
    };
    for (const auto& c : cases) {
        Vector3 got = Quat::EulerAngles(Quat::Euler(c.in));
        ExpectNear(got, c.out, 2e-3f);
        // A quaternion and its negation are the same rotation, so either sign passes. Yaw 370 has
        // a half angle of 185 degrees and yaw 10 one of 5, and both sine and cosine change sign
        // between the two.
        EXPECT_TRUE(Quat::Equal(Quat::Euler(got), Quat::Euler(c.in)) || Quat::Equal(-Quat::Euler(got), Quat::Euler(c.in)));
    }
}

TEST(EulerAngles, AppliesZThenXThenY) {
    // Rolling first, then pitching, then yawing: the forward axis ends up where yaw and pitch
    // put it, and roll only spins about it.
    Quaternion q = Quat::Euler(0, 90, 0);
    ExpectNear(q * Vec3::forward, Vec3::right);   // yaw +90 turns forward to the right
    Quaternion p = Quat::Euler(90, 0, 0);
    ExpectNear(p * Vec3::forward, Vec3::down);    // pitch +90 looks down
    Quaternion zx = Quat::Euler(90, 0, 90);
    // Roll 90 takes right to up, then pitch 90 takes up to forward, giving (0, 0, 1). In the other
    // order pitch would leave right alone and roll would end at (0, 1, 0), so this case tells the
    // orders apart.
    ExpectNear(zx * Vec3::right, Quat::Euler(90, 0, 0) * (Quat::Euler(0, 0, 90) * Vec3::right));
}

TEST(TransformHierarchy, SetParentKeepsTheWorldPoseUnlessTold) {
    SceneFixture scene;
    GameObject* parent = scene.Create("P");
    parent->transform()->set_position({10, 0, 0});
    parent->transform()->set_eulerAngles({0, 90, 0});
    parent->transform()->set_localScale({2, 2, 2});
    GameObject* child = scene.Create("C");
    child->transform()->set_position({10, 0, 5});

    // The world offset from the parent is (0, 0, 5). Under a yaw of 90 the parent's local x points
    // along world -z, so the offset is -5 on local x, and the parent's scale of 2 halves it to
    // -2.5. The child's local scale and turn must cancel the parent's in the same way.
    child->transform()->SetParent(parent->transform());
    ExpectNear(child->transform()->position(), {10, 0, 5});
    ExpectNear(child->transform()->localPosition(), {-2.5f, 0, 0});
    ExpectNear(child->transform()->lossyScale(), {1, 1, 1});
    ExpectNear(child->transform()->eulerAngles(), {0, 0, 0}, 1e-3f);

    GameObject* other = scene.Create("O");
    other->transform()->set_localPosition({1, 0, 0});
    // With WorldPose::Reset the local values stay and the world pose follows: local x of 1 becomes
    // 2 by scale, points to -z, and lands at (10, 0, -2).
    other->transform()->SetParent(parent->transform(), WorldPose::Reset);
    ExpectNear(other->transform()->localPosition(), {1, 0, 0});
    ExpectNear(other->transform()->position(), {10, 0, -2});
    EXPECT_EQ(parent->transform()->childCount(), 2);
    EXPECT_EQ(parent->transform()->GetChild(1), other->transform());
    EXPECT_EQ(parent->transform()->GetChild(2), nullptr);
}

TEST(TransformHierarchy, PointsDirectionsAndTurns) {
    SceneFixture scene;
    Transform* t = scene.Create("T")->transform();
    t->set_position({1, 2, 3});
    t->set_eulerAngles({0, 90, 0});
    ExpectNear(t->forward(), Vec3::right);
    ExpectNear(t->right(), Vec3::back);
    ExpectNear(t->TransformPoint({0, 0, 1}), {2, 2, 3});
    ExpectNear(t->InverseTransformPoint({2, 2, 3}), {0, 0, 1});

    // The target differs from the position in z alone, so LookAt replaces the earlier yaw with
    // none, and Rotate then turns on from there.
    t->LookAt(Vector3(1, 2, 10));
    ExpectNear(t->forward(), Vec3::forward);
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), Vec3::right);

    Transform* orbit = scene.Create("Orbit")->transform();
    orbit->set_position({1, 0, 0});
    orbit->RotateAround(Vec3::zero, Vec3::up, 90);
    ExpectNear(orbit->position(), {0, 0, -1});
}

TEST(TransformHierarchy, RefusesCyclesAndFindsPaths) {
    SceneFixture scene;
    LogCapture capture;
    GameObject* a = scene.Create("A");
    GameObject* b = scene.Create("B", a->transform());
    GameObject* c = scene.Create("C", b->transform());
    // A is an ancestor of C, so the move would close a loop. The call logs and leaves A a root,
    // with the hierarchy below it intact for the lookups that follow.
    a->transform()->SetParent(c->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_TRUE(capture.Contains("cannot become a child"));
    EXPECT_EQ(a->transform()->Find("B/C"), c->transform());
    // Find takes a path that starts at the direct children; a bare name does not search deeper.
    EXPECT_EQ(a->transform()->Find("C"), nullptr);
    EXPECT_TRUE(c->transform()->IsChildOf(a->transform()));
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(c->transform()->root(), a->transform());
}

TEST(Maths, LerpsClampAndRandomRangesFollowTheirRules) {
    // The blend factor is clamped to 0..1, so 2 gives the end value and -1 the start.
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    // The shortest signed turn across the wrap at 360: +20 and not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);
    ExpectNear(Vec3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
    EXPECT_NEAR(Vec3::Angle(Vec3::forward, Vec3::right), 90, 1e-4);
    EXPECT_TRUE(Quat::Equal(Quat::FromToRotation(Vec3::up, Vec3::forward) * Quat::identity,
                            Quat::Euler(90, 0, 0)));
    EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::Euler(0, 30, 0)), 30, 1e-3);

    Random::InitState(42);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);   // the upper end of an integer range is excluded
        sawLow |= v == 0;
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range returns its lower bound, although the upper end is normally excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    int a = Random::Range(0, 1000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
}

namespace {
// Counts activation changes. A component added to an active object is enabled once at the start,
// so a later disable and re-enable brings enables to 2.
struct EnableCounter : Component {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};
std::vector<Transform*> ChildrenOf(const Transform* t) {
    std::vector<Transform*> out;
    for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i));
    return out;
}
}  // namespace

// The bulk move must leave what one SetParent per child would: the same world poses, the new
// children in the order given after the old ones, the old parent's others in their order.
TEST(TransformHierarchy, AdoptChildrenMovesAsSetParentWouldInOnePass) {
    struct Case {
        const char* what;
        Vector3 from, to;   // world positions of the old and the new parent
        float turn;         // the new parent's turn about y
    };
    // The first pair of parents share a pose, so local values can carry over; in the second they
    // must be recalculated. There K2 at world (2, 2, 0) is offset (2, 1, 0) from the new parent
    // and ends at local (0, 1, 2).
    for (const Case& c : {Case{"the same pose", {0, 0, 0}, {0, 0, 0}, 0},
                          Case{"another pose", {3, 0, 0}, {0, 1, 0}, 90}}) {
        SceneFixture scene;
        GameObject* from = scene.Create("From");
        from->transform()->set_position(c.from);
        GameObject* to = scene.Create("To");
        to->transform()->set_position(c.to);
        to->transform()->set_eulerAngles({0, c.turn, 0});
        Transform* already = scene.Create("Already", to->transform())->transform();
        std::vector<Transform*> kids;
        for (int i = 0; i < 6; ++i) {
            kids.push_back(scene.Create("K" + std::to_string(i), from->transform())->transform());
            kids.back()->set_position({float(i), 2, 0});
        }
        Transform* root = scene.Create("Root")->transform();
        root->set_position({0, 0, 7});
        const uint64_t version = Runtime::Get().hierarchyVersion();
        const uint64_t kidVersion = kids[4]->version();
        const uint64_t fromBelow = from->transform()->descendantsVersion();
        const uint64_t toBelow = to->transform()->descendantsVersion();
        const uint64_t fromOwn = from->transform()->version();

        // Every other child, backwards, a duplicate, a root, and one already there.
        Transform* picked[] = {kids[4], kids[0], kids[2], kids[4], root, already};
        to->transform()->AdoptChildren(picked);

        // Already keeps its place at the front though it was listed last, and the duplicate K4
        // counts where it first appears.
        EXPECT_EQ(ChildrenOf(to->transform()),
                  (std::vector<Transform*>{already, kids[4], kids[0], kids[2], root}))
            << c.what;
        EXPECT_EQ(ChildrenOf(from->transform()), (std::vector<Transform*>{kids[1], kids[3], kids[5]})) << c.what;
        for (int i : {0, 2, 4}) {
            EXPECT_EQ(kids[i]->parent(), to->transform()) << c.what;
            ExpectNear(kids[i]->position(), {float(i), 2, 0});
            ExpectNear(kids[i]->eulerAngles(), {0, 0, 0}, 1e-3f);
        }
        ExpectNear(root->position(), {0, 0, 7});
        const std::vector<GameObject*> roots = Runtime::Get().activeScene()->GetRootGameObjects();
        EXPECT_EQ(std::count(roots.begin(), roots.end(), root->gameObject()), 0) << "the root left the scene's roots";
        EXPECT_NE(Runtime::Get().hierarchyVersion(), version);
        EXPECT_NE(kids[4]->version(), kidVersion) << "physics notices the move by the version";
        // Systems that mirror a subtree watch both ends: the old parent lost children, the new
        // one gained them, and neither moved itself.
        EXPECT_NE(from->transform()->descendantsVersion(), fromBelow) << c.what;
        EXPECT_NE(to->transform()->descendantsVersion(), toBelow) << c.what;
        EXPECT_EQ(from->transform()->version(), fromOwn) << c.what;
    }
}

TEST(TransformHierarchy, AdoptChildrenRefusesCyclesAndSettlesActivation) {
    SceneFixture scene;
    GameObject* top = scene.Create("Top");
    GameObject* middle = scene.Create("Middle", top->transform());
    GameObject* sleeping = scene.Create("Sleeping");
    sleeping->SetActive(false);
    GameObject* kid = scene.Create("Kid", top->transform());
    auto* counter = kid->AddComponent<EnableCounter>();

    // Its own parent cannot become a child; the other child still moves.
    Transform* picked[] = {top->transform(), kid->transform()};
    middle->transform()->AdoptChildren(picked);
    EXPECT_EQ(top->transform()->parent(), nullptr);
    EXPECT_EQ(kid->transform()->parent(), middle->transform());
    // Moving between two active parents must not toggle the component.
    EXPECT_EQ(counter->disables, 0);

    // Into an inactive parent: the child's components are disabled, and enabled again on the
    // way back.
    Transform* one[] = {kid->transform()};
    sleeping->transform()->AdoptChildren(one);
    EXPECT_FALSE(kid->activeInHierarchy());
    EXPECT_EQ(counter->disables, 1);
    middle->transform()->AdoptChildren(one);
    EXPECT_TRUE(kid->activeInHierarchy());
    EXPECT_EQ(counter->enables, 2);
}
