// The character controller: collision flags and grounding, steps, sliding along walls, riding
// moving blocks, teleporting and the hits it reports.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// The gap the controller keeps to what it touches, so standing on a floor at 0 puts its feet at
// 0.08. The tests never set it on a controller, so it has to match the default.
constexpr float kSkin = 0.08f;

// The position is the box's centre: a 1 m thick floor at y = -0.5 has its top at 0.
BoxCollider* Block(const std::string& name, const Vector3& center, const Vector3& size) {
    auto* go = GameObject::Create(name);
    go->transform()->set_position(center);
    auto* box = go->AddComponent<BoxCollider>();
    box->set_size(size);
    return box;
}

// A 2 m tall, 0.5 m radius controller whose object stands at its feet.
CharacterController* Walker(const Vector3& feet) {
    auto* go = GameObject::Create("Player");
    go->transform()->set_position(feet);
    auto* cc = go->AddComponent<CharacterController>();
    // Raises the capsule's middle by half its height, so that the object's origin is at its lowest
    // point.
    cc->set_center({0, 1, 0});
    return cc;
}

float Feet(const CharacterController* cc) { return cc->transform()->position().y; }

// Walks its controller every physics step, pressed to the ground as a first-person controller is.
class Walk : public Component {
public:
    Vector3 velocity{0, 0, 0};
    // Gathers the flags of every step, because a wall touched midway need not show in the last
    // Move.
    CollisionFlags seen = CollisionFlags::None;
    void FixedUpdate() override {
        auto* cc = GetComponent<CharacterController>();
        // The downward 5 m/s is a constant push, not gravity. It keeps the ground in contact, so
        // that isGrounded holds while walking.
        seen |= cc->Move((velocity + Vector3(0, -5, 0)) * Time::deltaTime());
    }
};

class HitLog : public Component, public ControllerColliderHitReceiver {
public:
    // One entry for each reported hit, repeats included.
    std::vector<std::string> hits;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        hits.push_back(hit.gameObject()->name());
        EXPECT_EQ(hit.controller(), GetComponent<CharacterController>());
    }
};

}  // namespace

TEST(CharacterController, StandsOnABoxAndReportsWhereItTouches) {
    SceneFixture scene;
    Block("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Block("Ceiling", {0, 3.5f, 0}, {20, 1, 20});
    CharacterController* cc = Walker({0, 0.3f, 0});
    EXPECT_FALSE(cc->isGrounded());

    // Asks for 1 m down but gets only 0.22 m, from 0.3 to the skin's height above the floor.
    CollisionFlags flags = cc->Move({0, -1, 0});
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(cc), kSkin, 2e-3f);
    EXPECT_EQ(cc->Move({0, -1, 0}), CollisionFlags::Below) << "pressing on the ground keeps it grounded";
    EXPECT_NEAR(Feet(cc), kSkin, 2e-3f);

    flags = cc->Move({0, 2, 0});
    EXPECT_EQ(flags, CollisionFlags::Above);
    EXPECT_FALSE(cc->isGrounded());
    // The ceiling's underside is at y = 3 and the head is 2 m above the feet, so the feet stop at
    // 0.92.
    EXPECT_NEAR(Feet(cc) + 2.0f, 3.0f - kSkin, 2e-3f);

    EXPECT_EQ(cc->Move({0, 0.5f, 0}), CollisionFlags::Above);
    // The flags tell of this one Move only: 0.2 m down from 0.92 touches nothing, and the earlier
    // Above is gone.
    EXPECT_EQ(cc->Move({0, -0.2f, 0}), CollisionFlags::None) << "in the air";
}

TEST(CharacterController, ClimbsStepsNoHigherThanTheStepOffset) {
    struct Case {
        float step;
        bool climbs;
    };
    // The heights bracket the default step offset, which has to lie between 0.25 and 0.45 for
    // these cases to hold.
    for (const Case& c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.step);
        SceneFixture scene;
        Block("Floor", {0, -0.5f, 0}, {20, 1, 20});
        // Centred at half its height, the step stands on the floor with its near face at x = 2.
        Block("Step", {3, c.step * 0.5f, 0}, {2, c.step, 4});
        CharacterController* cc = Walker({0, 0.1f, 0});
        auto* walk = cc->AddComponent<Walk>();
        walk->velocity = {2, 0, 0};
        // Unhindered, 2 m/s for 1.5 s would reach x = 3, well past that face. A blocked walker
        // stops near 2 - 0.5 - 0.08 = 1.42.
        scene.StepSeconds(1.5);
        EXPECT_TRUE(cc->isGrounded());
        if (c.climbs) {
            EXPECT_NEAR(Feet(cc), c.step + kSkin, 5e-3f);
            EXPECT_GT(cc->transform()->position().x, 2.2f);
        } else {
            EXPECT_NEAR(Feet(cc), kSkin, 5e-3f);
            // Stopped in front of the step (the capsule's round bottom may come a little nearer
            // to its edge than to a wall).
            EXPECT_LT(cc->transform()->position().x, 1.5f);
            // The lower bound shows that it walked up to the step and did not get stuck on the
            // way.
            EXPECT_GT(cc->transform()->position().x, 1.4f);
            EXPECT_TRUE(HasFlag(walk->seen, CollisionFlags::Sides));
        }
    }
}

TEST(CharacterController, WalksUpSlopesNoSteeperThanTheSlopeLimit) {
    for (float degrees : {20.0f, 35.0f, 55.0f, 70.0f}) {
        SCOPED_TRACE(degrees);
        SceneFixture scene;
        Block("Floor", {0, -0.5f, 0}, {20, 1, 20});
        // A ramp rising along +x from the floor at x = 1.
        float a = degrees * Mathf::Deg2Rad;
        Vector3 along(std::cos(a), std::sin(a), 0), normal(-std::sin(a), std::cos(a), 0);
        // The slope's surface is 10 m long, so its middle is 5 m up from the foot. Moving the
        // centre half the thickness against the normal then keeps the foot at x = 1 for every
        // angle.
        Vector3 topCentre = Vector3(1, 0, 0) + along * 5.0f;
        BoxCollider* ramp = Block("Ramp", topCentre - normal * 0.5f, {10, 1, 4});
        ramp->transform()->set_rotation(Quat::Euler(0, 0, degrees));
        CharacterController* cc = Walker({-1, kSkin, 0});
        // Grounds the controller before the walk starts.
        cc->Move({0, -0.1f, 0});
        cc->AddComponent<Walk>()->velocity = {2, 0, 0};
        scene.StepSeconds(2.0);
        // The limit is read from the controller, so the angles sort themselves into the two
        // outcomes.
        if (degrees <= cc->slopeLimit()) {
            EXPECT_GT(Feet(cc), 0.8f) << "walked up the ramp";
            EXPECT_GT(cc->transform()->position().x, 2.5f);
        } else {
            // At the foot it may still be lifted by as much as a step, so the bound allows for the
            // step offset.
            EXPECT_LT(Feet(cc), cc->stepOffset() + kSkin + 0.05f) << "stayed at its foot";
            EXPECT_LT(cc->transform()->position().x, 1.2f);
        }
    }
}

TEST(CharacterController, SlidesAlongAWallItWalksInto) {
    SceneFixture scene;
    Block("Floor", {0, -0.5f, 0}, {40, 1, 40});
    Block("Wall", {0, 1, 2.5f}, {40, 2, 1});   // its near face at z = 2
    CharacterController* cc = Walker({0, kSkin, 0});
    cc->Move({0, -0.1f, 0});
    auto* log = cc->AddComponent<HitLog>();
    auto* walk = cc->AddComponent<Walk>();
    // Only the z half is lost to the wall: z stops at 1.42, while x covers 2 m/s * 2 s = 4 m.
    walk->velocity = {2, 0, 2};   // diagonally into the wall
    scene.StepSeconds(2.0);
    Vector3 p = cc->transform()->position();
    EXPECT_NEAR(p.z, 2.0f - 0.5f - kSkin, 5e-3f) << "stopped at the wall";
    EXPECT_NEAR(p.x, 4.0f, 0.05f) << "the sideways half of the walk went on along the wall";
    EXPECT_TRUE(HasFlag(walk->seen, CollisionFlags::Sides));
    EXPECT_TRUE(cc->isGrounded());
    // The floor is reported as well, so the wall is searched for and the list is not compared
    // whole.
    EXPECT_NE(std::find(log->hits.begin(), log->hits.end(), "Wall"), log->hits.end());
}

TEST(CharacterController, RidesABlockThatMovesAndTurns) {
    SceneFixture scene;
    BoxCollider* raft = Block("Raft", {0, -0.5f, 0}, {6, 1, 6});
    struct Drift : Component {
        void FixedUpdate() override {
            // The raft is moved through its transform, without a rigid body, so the controller has
            // to find the motion from where its ground went.
            transform()->set_position(transform()->position() + Vector3(0.02f, 0, 0));
            transform()->Rotate(Vec3::up, 0.5f, Space::World);
        }
    };
    raft->AddComponent<Drift>();
    CharacterController* cc = Walker({1, kSkin, 0});
    cc->Move({0, -0.1f, 0});   // standing on the raft before it starts to move
    // With its velocity left at zero it only presses down, so any sideways motion comes from the
    // raft.
    cc->AddComponent<Walk>();
    scene.StepSeconds(2.0);   // 100 steps: 2 m along x and 50 degrees about the raft's centre
    EXPECT_TRUE(cc->isGrounded());
    // In the raft's own coordinates the rider must still be where it started, at x = 1, z = 0, and
    // it must have turned by the same yaw.
    Vector3 local = raft->transform()->InverseTransformPoint(cc->transform()->position());
    EXPECT_NEAR(local.x, 1.0f, 0.01f);
    EXPECT_NEAR(local.z, 0.0f, 0.01f);
    EXPECT_NEAR(cc->transform()->eulerAngles().y, raft->transform()->eulerAngles().y, 0.05f);
}

TEST(CharacterController, TeleportsWhenItsPositionIsSetAndRefusesBadMotion) {
    SceneFixture scene;
    Block("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Block("Shelf", {8, 2.5f, 8}, {2, 1, 2});
    CharacterController* cc = Walker({0, 0.5f, 0});
    cc->Move({0, -1, 0});
    cc->transform()->set_position({8, 3.5f, 8});
    // The Move starts from the new position, not from the floor, and lands on the shelf, whose top
    // is at y = 3.
    EXPECT_EQ(cc->Move({0, -1, 0}), CollisionFlags::Below);
    EXPECT_NEAR(Feet(cc), 3.0f + kSkin, 2e-3f);

    LogCapture log;
    EXPECT_EQ(cc->Move({std::nanf(""), 0, 0}), CollisionFlags::None);
    EXPECT_TRUE(log.Contains("not finite"));
    // A refused motion leaves the position as it was; a NaN let through would spoil it for good.
    EXPECT_NEAR(Feet(cc), 3.0f + kSkin, 2e-3f);

    // Rays see the controller; its own downward ray from inside passes through it.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({8, 10, 8}, Vec3::down, hit));
    EXPECT_EQ(hit.collider(), cc);
    ASSERT_TRUE(Physics::Raycast(cc->transform()->position() + Vector3(0, 1, 0), Vec3::down, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Shelf");
}

TEST(CharacterController, SimpleMoveFallsUnderGravityAndLands) {
    SceneFixture scene;
    Block("Floor", {0, -0.5f, 0}, {20, 1, 20});
    CharacterController* cc = Walker({0, 3, 0});
    struct Stroll : Component {
        // The upward 50 must be ignored, or the controller would rise instead of falling.
        // SimpleMove takes a speed and brings in gravity itself.
        void Update() override { GetComponent<CharacterController>()->SimpleMove({1, 50, 0}); }
    };
    cc->AddComponent<Stroll>();
    scene.StepSeconds(0.25);
    EXPECT_LT(Feet(cc), 3.0f);
    EXPECT_GT(Feet(cc), 2.0f);
    scene.StepSeconds(1.5);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(cc), kSkin, 5e-3f);
    // 1 m/s over 0.25 + 1.5 s gives 1.75 m, so the sideways speed also counts while it falls.
    EXPECT_NEAR(cc->transform()->position().x, 1.75f, 0.05f);
    EXPECT_NEAR(cc->velocity().x, 1.0f, 1e-3f);
}

namespace {
// Moves another controller from inside its own hit callback, as a push of one player by another
// would.
class PushOther : public Component, public ControllerColliderHitReceiver {
public:
    // Null means that hits are only recorded. It is set once the second controller exists.
    CharacterController* other = nullptr;
    std::vector<std::string> hits;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        hits.push_back(hit.gameObject()->name());
        // Runs while the outer Move is still reporting its hits. The other controller only logs
        // and moves nobody, so the calls do not recurse further.
        if (other) other->Move({0, -1, 0});
    }
};
}  // namespace

TEST(CharacterController, AMoveInsideAHitCallbackLeavesTheOuterMovesHitsAlone) {
    SceneFixture scene;
    Block("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // The near face is at x = 0.9 and the capsule reaches to 0.5, so a 1 m move meets the wall as
    // well as the floor.
    Block("Wall", {1.0f, 1, 0}, {0.2f, 2, 4});
    CharacterController* outer = Walker({0, 0.2f, 0});
    auto* push = outer->gameObject()->AddComponent<PushOther>();
    CharacterController* inner = Walker({-5, 0.2f, 0});
    auto* innerLog = inner->gameObject()->AddComponent<HitLog>();
    push->other = inner;

    outer->Move({1.0f, -0.5f, 0});
    // The outer move touched the floor and the wall, each reported once, although the inner move
    // (touching the floor) ran in between.
    std::sort(push->hits.begin(), push->hits.end());
    EXPECT_EQ(push->hits, (std::vector<std::string>{"Floor", "Wall"}));
    // One Floor for each of the two outer hits, as each triggers an inner move that presses on the
    // ground.
    EXPECT_EQ(innerLog->hits, (std::vector<std::string>{"Floor", "Floor"}));
    EXPECT_TRUE(inner->isGrounded());
}
