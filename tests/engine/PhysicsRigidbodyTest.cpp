// Rigid bodies: gravity, rest on other colliders, forces, constraints and the kinematic switch.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// A 20 by 1 by 20 slab with no Rigidbody, so gravity leaves it alone. With its top at 0, a default
// box comes to rest with its centre at y = 0.5, the height the tests below look for.
GameObject* Ground() {
    auto* go = GameObject::Create("Ground");
    go->transform()->set_position({0, -0.5f, 0});   // top face at y = 0
    go->AddComponent<BoxCollider>()->set_size({20, 1, 20});
    return go;
}

// Sets the position before adding components, so collider and body start out at that place.
// Returns the body; tests reach the object through its transform().
Rigidbody* Crate(const Vector3& at) {
    auto* go = GameObject::Create("Crate");
    go->transform()->set_position(at);
    go->AddComponent<BoxCollider>();
    return go->AddComponent<Rigidbody>();
}

}  // namespace

TEST(PhysicsRigidbody, FallsUnderGravityAndComesToRestOnABox) {
    SceneFixture scene;
    Ground();
    Rigidbody* crate = Crate({0, 5, 0});
    scene.StepSeconds(0.5);
    // After 25 steps of 0.02 s, about g t^2 / 2 = 1.23 m lower (the integrator is a step ahead).
    EXPECT_NEAR(crate->transform()->position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.08f);
    // Speed grows by g t: 9.81 * 0.5 = 4.905 m/s downwards, with the crate still well above the
    // ground.
    EXPECT_NEAR(crate->velocity().y, -9.81f * 0.5f, 0.05f);
    // The drop of 4.5 m takes sqrt(2 * 4.5 / 9.81), about 0.96 s, so these further 3 s leave
    // roughly 2.5 s for the crate to settle.
    scene.StepSeconds(3.0);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(crate->velocity()), 0.0f, 0.05f);
    EXPECT_NEAR(crate->transform()->position().x, 0.0f, 1e-3f);
    // The body's own position and the transform have to agree once the steps are done.
    EXPECT_NEAR(crate->position().y, crate->transform()->position().y, 1e-5f);
}

TEST(PhysicsRigidbody, ForceModesChangeTheVelocityAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        float expected;   // velocity after one 0.02 s step of a 2 kg body pushed with 10 along x
    };
    // Force divides by mass and scales with the step: 10 / 2 * 0.02 = 0.1. Acceleration leaves out
    // the mass: 10 * 0.02 = 0.2. Impulse leaves out the time: 10 / 2 = 5. VelocityChange leaves
    // out both.
    const Case cases[] = {{ForceMode::Force, 0.1f}, {ForceMode::Acceleration, 0.2f}, {ForceMode::Impulse, 5.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SceneFixture scene;
        Rigidbody* body = Crate({0, 10, 0});
        body->set_mass(2.0f);
        // With gravity on, one step would add about -0.196 to y and the check for zero would fail.
        body->set_useGravity(false);
        body->AddForce({10, 0, 0}, c.mode);
        // One step of exactly 0.02 s, since the expected values for Force and Acceleration depend
        // on its length.
        Physics::Simulate(0.02f);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
        EXPECT_NEAR(body->velocity().y, 0.0f, 1e-6f);
    }
}

TEST(PhysicsRigidbody, KinematicBodiesFollowTheirTransformAndIgnoreForces) {
    SceneFixture scene;
    Rigidbody* body = Crate({0, 5, 0});
    body->set_isKinematic(true);
    // Pushed after the switch to kinematic, so this must have no effect, neither now nor once the
    // body is dynamic again.
    body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    scene.StepSeconds(0.5);
    // An exact comparison: a kinematic body may not drift even by a rounding error.
    EXPECT_EQ(body->transform()->position(), Vector3(0, 5, 0));
    // Moves only the transform. The ray down at x = 3 can hit the body only if the steps carried
    // the new place over to the physics side.
    body->transform()->set_position({3, 5, 0});
    scene.StepSeconds(0.05);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, Vec3::down, hit));
    EXPECT_EQ(hit.rigidbody(), body);
    body->set_isKinematic(false);
    scene.StepSeconds(0.5);
    // Half a second of falling takes it from 5 to about 3.7. Had the earlier push of 100 been
    // kept, it would have shot upwards instead.
    EXPECT_LT(body->transform()->position().y, 4.0f);
}

TEST(PhysicsRigidbody, ConstraintsDragAndTheGravitySwitch) {
    SceneFixture scene;
    Rigidbody* held = Crate({0, 5, 0});
    held->set_constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // The three crates start 5 m apart and the moving one heads away from the others, so no
    // contact disturbs the results.
    Rigidbody* floating = Crate({5, 5, 0});
    floating->set_useGravity(false);
    Rigidbody* slowed = Crate({10, 5, 0});
    slowed->set_useGravity(false);
    // At drag 1 a step of 0.02 s divides the speed by 1.02, which brings 10 down to about 3.7
    // after one second.
    slowed->set_drag(1.0f);
    slowed->set_velocity({10, 0, 0});
    scene.StepSeconds(1.0);
    EXPECT_NEAR(held->transform()->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(floating->transform()->position().y, 5.0f, 1e-4f);
    // 50 steps of 1 / (1 + drag dt).
    EXPECT_NEAR(slowed->velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.01f);

    LogCapture log;
    // A negative mass is refused: the body keeps the 1 it had and a line is logged. The capture
    // opens just before, so the count of 2 covers this call and the NaN velocity below.
    held->set_mass(-1.0f);
    EXPECT_EQ(held->mass(), 1.0f);
    held->set_velocity({std::nanf(""), 0, 0});
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(PhysicsRigidbody, AddingABodyLetsExistingChildCollidersFallWithIt) {
    SceneFixture scene;
    Ground();
    auto* building = GameObject::Create("Building");
    building->transform()->set_position({0, 3, 0});
    for (int i = 0; i < 3; ++i) {
        auto* block = GameObject::Create("Block", building->transform());
        // Unit boxes at x = 0, 1 and 2, side by side. The parent has no collider, so only these
        // can stop its fall.
        block->transform()->set_localPosition({static_cast<float>(i), 0, 0});
        block->AddComponent<BoxCollider>();
    }
    scene.StepSeconds(0.1);
    // Without a body, gravity does not touch the colliders, hence the exact comparison.
    EXPECT_EQ(building->transform()->position().y, 3.0f);
    // The child colliders have already been through steps without a body, so adding one has to
    // take them over.
    auto* body = building->AddComponent<Rigidbody>();
    scene.StepSeconds(3.0);
    EXPECT_NEAR(building->transform()->position().y, 0.5f, 0.05f);
    RaycastHit hit;
    // Aims at the last block, which has to be found where the body carried it.
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, Vec3::down, hit));
    EXPECT_EQ(hit.rigidbody(), body);
    // The hit names the object that holds the body, not the Block whose collider was struck.
    EXPECT_EQ(hit.transform(), building->transform());
    // Centre at 0.5 plus half a box gives a top face at 1.
    EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);
}

// A trigger already in the world when a body is added above it moves with the body from then on,
// and stays where it is, found by queries, once the body is gone.
TEST(PhysicsRigidbody, ChildTriggersFollowABodyAddedLaterAndStayWhenItGoes) {
    SceneFixture scene;
    Ground();
    auto* building = GameObject::Create("Building");
    building->transform()->set_position({0, 3, 0});
    GameObject* block = GameObject::Create("Block", building->transform());
    block->AddComponent<BoxCollider>();
    GameObject* face = GameObject::Create("Face", block->transform());
    face->transform()->set_localPosition({0.5f, 0, 0});
    auto* trigger = face->AddComponent<BoxCollider>();
    trigger->set_size({0.2f, 0.2f, 0.2f});
    trigger->set_isTrigger(true);
    // The solid block reaches x = 0.5 too and may turn up in the same query, so a result counts
    // only if it is the trigger itself. Collide makes the query include triggers.
    auto found = [&](const Vector3& at) {
        for (Collider* c : Physics::OverlapBox(at, {0.05f, 0.05f, 0.05f}, Quat::identity, Physics::AllLayers,
                                               QueryTriggerInteraction::Collide))
            if (c == trigger) return true;
        return false;
    };
    scene.StepSeconds(0.1);
    ASSERT_TRUE(found({0.5f, 3, 0}));

    auto* body = building->AddComponent<Rigidbody>();
    scene.StepSeconds(3.0);
    const float y = building->transform()->position().y;
    // An assertion, because the checks that follow use y as the resting height.
    ASSERT_NEAR(y, 0.5f, 0.05f);
    EXPECT_TRUE(found({0.5f, y, 0}));
    // The old place must be empty: the trigger has moved and left nothing behind at its first
    // height.
    EXPECT_FALSE(found({0.5f, 3, 0}));

    DestroyImmediate(body);
    scene.StepSeconds(0.5);
    // With the body gone nothing pulls the building down or pushes it up, so its height stays
    // exactly the same through the extra steps.
    EXPECT_EQ(building->transform()->position().y, y);
    EXPECT_TRUE(found({0.5f, y, 0}));
}

// A collider moves with the nearest body above it, however many bodies the world holds (the
// search for it changes its way past a handful).
TEST(PhysicsRigidbody, ACollidersBodyIsTheNearestAboveIt) {
    for (int others : {0, 40}) {
        SCOPED_TRACE(others);
        SceneFixture scene;
        Ground();
        // These only raise the number of bodies. They start around x = 100, z = 100, far beyond
        // the slab's edge at 10, and never meet the objects under test.
        for (int i = 0; i < others; ++i) Crate({100.0f + 2 * i, 0.5f, 100});
        auto* outer = GameObject::Create("Outer");
        outer->transform()->set_position({0, 3, 0});
        // Kinematic, so it hangs at y = 3. A block wrongly tied to this body would hang there too,
        // while one tied to the inner body falls to 0.5.
        outer->AddComponent<Rigidbody>()->set_isKinematic(true);
        auto* inner = GameObject::Create("Inner", outer->transform());
        inner->transform()->set_localPosition({2, 0, 0});
        auto* innerBody = inner->AddComponent<Rigidbody>();
        GameObject* block = GameObject::Create("Block", inner->transform());
        block->AddComponent<BoxCollider>();
        scene.StepSeconds(3.0);
        EXPECT_NEAR(outer->transform()->position().y, 3.0f, 1e-4f);
        EXPECT_NEAR(block->transform()->position().y, 0.5f, 0.05f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({2, 5, 0}, Vec3::down, hit));
        EXPECT_EQ(hit.rigidbody(), innerBody);
        EXPECT_EQ(hit.collider(), block->GetComponent<BoxCollider>());
    }
}
