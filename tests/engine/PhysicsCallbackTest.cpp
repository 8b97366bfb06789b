// Trigger and collision callbacks after the physics step: their order under the stepped clock,
// who receives them, and safety when a callback destroys or deactivates what it touches.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// The quotient of two floating-point times can fall just below a whole number, so it is rounded;
// truncating 5.9999 would name step 5 instead of 6.
int StepNumber() { return static_cast<int>(std::lround(Time::fixedTime() / Time::fixedDeltaTime())); }

// Writes every callback as "<step> <receiver> <callback> <other>".
class ContactJournal : public Component, public CollisionStayReceiver {
public:
    // All journals write to one list, which keeps the order between receivers and outlives any
    // journal that is destroyed. It also outlives a test, so a test that reads it clears it first.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    std::function<void(Collider*)> onTriggerEnter;
    Collision lastEnter;

    void OnTriggerEnter(Collider* other) override {
        // The line is written before the hook runs, because the hook may destroy this very object.
        Note("TriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(Collider* other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", c.collider());
        lastEnter = c;
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c.collider()); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.collider()); }

private:
    void Note(const char* what, Collider* other) {
        // A missing collider is written as "null" so that a callback without one shows up in the
        // comparison instead of crashing the test.
        Lines().push_back(std::to_string(StepNumber()) + " " + name() + " " + what + " " + (other ? other->name() : "null"));
    }
};

// Moves its object a fixed distance every physics step.
class Drift : public Component {
public:
    Vector3 perStep{0, 0, 0};
    // FixedUpdate runs before the physics of the same step, so step k already sees the object at
    // start + k * perStep.
    void FixedUpdate() override { transform()->set_position(transform()->position() + perStep); }
};

GameObject* Zone(const std::string& name, const Vector3& at, float size = 2.0f) {
    auto* go = GameObject::Create(name);
    go->transform()->set_position(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->set_size(Vector3(size));
    // The zone is a trigger without a rigid body, so it reports a pair only when the other side
    // brings one.
    box->set_isTrigger(true);
    go->AddComponent<ContactJournal>();
    return go;
}

// A kinematic box of size 1 that moves 0.5 along x every step.
GameObject* Mover(const std::string& name, const Vector3& at) {
    auto* go = GameObject::Create(name);
    go->transform()->set_position(at);
    // Being kinematic, the body isn't pulled down by gravity and moves only as Drift tells it, yet
    // it still lets the pair with a static zone be reported.
    go->AddComponent<Rigidbody>()->set_isKinematic(true);
    go->AddComponent<BoxCollider>();
    go->AddComponent<ContactJournal>();
    go->AddComponent<Drift>()->perStep = Vector3(0.5f, 0, 0);
    return go;
}

std::vector<std::string> LinesOf(const std::string& receiver) {
    std::vector<std::string> out;
    // A receiver's name has a space on both sides, while the other object's name ends the line.
    // Searching for " Raft " therefore skips lines in which Raft is only the other side.
    for (const auto& line : ContactJournal::Lines())
        if (line.find(" " + receiver + " ") != std::string::npos) out.push_back(line);
    return out;
}

}  // namespace

TEST(PhysicsCallbacks, TriggerEnterStayAndExitFollowTheSteppedClock) {
    SceneFixture scene;
    ContactJournal::Lines().clear();
    Zone("Zone", Vector3(0));
    // x = -4.25 + 0.5 k at step k: inside the zone (|x| < 1.5) from step 6 to step 11.
    Mover("Raft", {-4.25f, 0, 0});
    scene.StepSeconds(0.3);   // 15 steps

    std::vector<std::string> expected;
    // Step 5 is at x = -1.75, still outside; step 6 is at -1.25, step 11 at 1.25 and step 12 at
    // 1.75. The quarter in the start position keeps every step clear of the boundary at 1.5.
    for (int step = 6; step <= 12; ++step) {
        const char* what = step == 6 ? "TriggerEnter" : step == 12 ? "TriggerExit" : "TriggerStay";
        // The zone was created first, so it hears each event before the raft does.
        expected.push_back(std::to_string(step) + " Zone " + what + " Raft");
        expected.push_back(std::to_string(step) + " Raft " + what + " Zone");
    }
    EXPECT_EQ(ContactJournal::Lines(), expected);
}

TEST(PhysicsCallbacks, ACallbackMayDestroyOrDeactivateTheOtherSide) {
    struct Case {
        const char* what;
        std::function<void(Collider*)> act;
        std::vector<std::string> zone;    // what the zone hears
        std::vector<std::string> raft;    // what the mover hears
    };
    // Destroying the raft ends the pair within step 6: the zone still hears the exit and the raft
    // hears nothing, not even the enter. Deactivating it or disabling its collider leaves the exit
    // to step 7. A disabled collider doesn't silence its object, so that raft hears both events.
    // If the zone destroys itself, only the raft is left to hear the exit.
    const Case cases[] = {
        {"Destroy", [](Collider* c) { Destroy(c->gameObject()); },
         {"6 Zone TriggerEnter Raft", "6 Zone TriggerExit Raft"}, {}},
        {"DestroyImmediate", [](Collider* c) { DestroyImmediate(c->gameObject()); },
         {"6 Zone TriggerEnter Raft", "6 Zone TriggerExit Raft"}, {}},
        {"SetActive(false)", [](Collider* c) { c->gameObject()->SetActive(false); },
         {"6 Zone TriggerEnter Raft", "7 Zone TriggerExit Raft"}, {}},
        {"disable the collider", [](Collider* c) { c->set_enabled(false); },
         {"6 Zone TriggerEnter Raft", "7 Zone TriggerExit Raft"},
         {"6 Raft TriggerEnter Zone", "7 Raft TriggerExit Zone"}},
        {"destroy its own object", [](Collider*) { Destroy(GameObject::Find("Zone")); },
         {"6 Zone TriggerEnter Raft"}, {"6 Raft TriggerEnter Zone", "6 Raft TriggerExit Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture scene;
        ContactJournal::Lines().clear();
        // The hook belongs to the zone, which hears first, so it acts before the raft has been
        // told about the pair.
        Zone("Zone", Vector3(0))->GetComponent<ContactJournal>()->onTriggerEnter = c.act;
        Mover("Raft", {-4.25f, 0, 0});
        scene.StepSeconds(0.3);
        EXPECT_EQ(LinesOf("Zone"), c.zone);
        EXPECT_EQ(LinesOf("Raft"), c.raft);
    }
}

// Which components take callbacks is remembered between steps; one added while its object is
// in a pair, even from a callback of that very pair, hears it from then on.
TEST(PhysicsCallbacks, AReceiverAddedToAnObjectInAPairHearsItFromThenOn) {
    SceneFixture scene;
    ContactJournal::Lines().clear();
    Zone("Zone", Vector3(0))->GetComponent<ContactJournal>()->onTriggerEnter = [](Collider* other) {
        // The zone's enter comes before the raft's in the same step, so the new journal is in
        // place in time to hear the enter of step 6, not just the stays that follow.
        other->gameObject()->AddComponent<ContactJournal>();
    };
    GameObject* raft = Mover("Raft", {-4.25f, 0, 0});
    // The raft must start without a receiver, so that whatever it hears can only come from the
    // journal added in the callback.
    DestroyImmediate(raft->GetComponent<ContactJournal>());
    scene.StepSeconds(0.3);

    std::vector<std::string> expected;
    for (int step = 6; step <= 12; ++step) {
        const char* what = step == 6 ? "TriggerEnter" : step == 12 ? "TriggerExit" : "TriggerStay";
        expected.push_back(std::to_string(step) + " Raft " + what + " Zone");
    }
    EXPECT_EQ(LinesOf("Raft"), expected);
}

// Takes every callback through its base class.
class InheritedJournal : public ContactJournal {};

TEST(PhysicsCallbacks, EveryComponentThatTakesACallbackHearsItHoweverItWasMade) {
    struct Case {
        const char* what;
        std::function<void()> make;   // makes "Zone" at the origin, a trigger that should hear the raft
    };
    // Each row leads to a journal by a route on which its concrete type isn't directly visible:
    // inherited overrides, a component handed over as a ready-made pointer, and a copy of an
    // existing object.
    const Case cases[] = {
        {"through a base class",
         [] {
             auto* go = GameObject::Create("Zone");
             go->AddComponent<BoxCollider>()->set_isTrigger(true);
             go->GetComponent<BoxCollider>()->set_size(Vector3(2.0f));
             go->AddComponent<InheritedJournal>();
         }},
        {"attached with its type unknown",
         [] {
             auto* go = GameObject::Create("Zone");
             go->AddComponent<BoxCollider>()->set_isTrigger(true);
             go->GetComponent<BoxCollider>()->set_size(Vector3(2.0f));
             go->AttachComponent(std::make_unique<ContactJournal>());
         }},
        {"copied by Instantiate",
         [] {
             // The original is parked 50 units up, out of the raft's path, and has a different
             // name, so only the renamed copy can supply lines for "Zone".
             GameObject* original = Zone("Original", Vector3(0, 50, 0));
             Instantiate(original, Vector3(0), Quat::identity)->set_name("Zone");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture scene;
        ContactJournal::Lines().clear();
        // The zone is made before the raft in every case, as in the first test, and the same steps
        // 6 to 12 are expected.
        c.make();
        Mover("Raft", {-4.25f, 0, 0});
        scene.StepSeconds(0.3);
        std::vector<std::string> expected;
        for (int step = 6; step <= 12; ++step)
            expected.push_back(std::to_string(step) + " Zone " +
                               (step == 6 ? "TriggerEnter" : step == 12 ? "TriggerExit" : "TriggerStay") + " Raft");
        EXPECT_EQ(LinesOf("Zone"), expected);
    }
}

TEST(PhysicsCallbacks, TwoStaticCollidersNeverReportToEachOther) {
    SceneFixture scene;
    ContactJournal::Lines().clear();
    Zone("Zone", Vector3(0));
    auto* block = GameObject::Create("Block");
    // The block sits at the origin inside the zone, so the silence comes from the lack of a rigid
    // body and not from a lack of overlap.
    block->AddComponent<BoxCollider>();
    block->AddComponent<ContactJournal>();
    scene.StepSeconds(0.1);
    EXPECT_TRUE(ContactJournal::Lines().empty());

    // A rigid body (kinematic will do) on one side is enough.
    block->AddComponent<Rigidbody>()->set_isKinematic(true);
    scene.StepSeconds(0.05);
    ASSERT_FALSE(ContactJournal::Lines().empty());
    // The line begins with a step number that isn't fixed here, so the test looks for the text
    // inside the line.
    EXPECT_NE(ContactJournal::Lines().front().find("Zone TriggerEnter Block"), std::string::npos);
}

TEST(PhysicsCallbacks, LayersSetToIgnoreEachOtherNeverMeet) {
    SceneFixture scene;
    ContactJournal::Lines().clear();
    Zone("Zone", Vector3(0))->set_layer(8);
    auto* raft = Mover("Raft", {-1.0f, 0, 0});
    raft->set_layer(9);
    // The raft has to stay put. At 0.5 a step it would go from -1 to 1.5 within five steps and
    // leave the zone before the layers are allowed to meet.
    raft->GetComponent<Drift>()->perStep = Vector3(0);
    Physics::IgnoreLayerCollision(8, 9);
    // The layers are asked for in the opposite order to show that the setting applies to the pair,
    // whichever comes first.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    scene.StepSeconds(0.1);
    EXPECT_TRUE(ContactJournal::Lines().empty());

    // The objects have overlapped all along, but their pair only begins now, so the first line is
    // an enter and not a stay.
    Physics::IgnoreLayerCollision(8, 9, LayerCollision::Collide);
    scene.StepSeconds(0.05);
    ASSERT_FALSE(ContactJournal::Lines().empty());
    EXPECT_NE(ContactJournal::Lines().front().find("Zone TriggerEnter Raft"), std::string::npos);
}

TEST(PhysicsCallbacks, TheRigidBodysObjectHearsAboutItsChildColliders) {
    SceneFixture scene;
    ContactJournal::Lines().clear();
    Zone("Zone", {0, 0, 0});
    auto* boat = GameObject::Create("Boat");
    boat->transform()->set_position({-3.0f, 0, 0});
    boat->AddComponent<Rigidbody>()->set_isKinematic(true);
    boat->AddComponent<ContactJournal>();
    // The hull has no rigid body of its own, so its collider acts for the boat's body above it.
    auto* hull = GameObject::Create("Hull", boat->transform());
    hull->AddComponent<BoxCollider>();
    auto* journal = hull->AddComponent<ContactJournal>();
    journal->set_enabled(false);   // disabled components hear callbacks too
    scene.StepSeconds(0.05);
    EXPECT_TRUE(ContactJournal::Lines().empty());
    // The boat moves from x = -3, where the hull is well clear of the zone, to the zone's centre,
    // and the hull goes along as its child.
    boat->transform()->set_position({0, 0, 0});
    scene.StepSeconds(0.05);
    std::vector<std::string> enters;
    for (const auto& line : ContactJournal::Lines())
        if (line.find("TriggerEnter") != std::string::npos) enters.push_back(line.substr(line.find(' ') + 1));
    // The zone is told about the hull, whose collider it touched, and not about the boat. On the
    // other side the collider's own object hears first and then the object with the rigid body.
    EXPECT_EQ(enters, (std::vector<std::string>{"Zone TriggerEnter Hull", "Hull TriggerEnter Zone", "Boat TriggerEnter Zone"}));
}

TEST(PhysicsCallbacks, AFallingBodyReportsOneCollisionEnterThenStaysUntilItLeaves) {
    SceneFixture scene;
    ContactJournal::Lines().clear();
    auto* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->set_size({10, 1, 10});
    ground->AddComponent<ContactJournal>();
    auto* ball = GameObject::Create("Ball");
    ball->transform()->set_position({0, 3, 0});
    auto* body = ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    auto* journal = ball->AddComponent<ContactJournal>();
    scene.StepSeconds(2.0);

    auto count = [](const std::string& text) {
        int n = 0;
        // The comparison yields 0 or 1, so adding it up counts the matching lines.
        for (const auto& line : ContactJournal::Lines()) n += line.find(text) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count("Ball CollisionEnter Ground"), 1);
    EXPECT_EQ(count("Ground CollisionEnter Ball"), 1);
    // Only a lower bound is checked, because the number of stays depends on how long the fall and
    // the landing take.
    EXPECT_GT(count("Ball CollisionStay Ground"), 10);
    EXPECT_EQ(count("CollisionExit"), 0);
    ASSERT_GT(journal->lastEnter.contactCount(), 0);
    EXPECT_GT(journal->lastEnter.GetContact(0).normal.y, 0.9f) << "the normal points from the ground to the ball";
    // The velocity is that of the ground as seen from the ball: zero minus a downward speed, hence
    // positive in y.
    EXPECT_GT(journal->lastEnter.relativeVelocity.y, 3.0f) << "the ground rushes up at the falling ball";
    EXPECT_EQ(journal->lastEnter.gameObject(), ground);

    // The jump lifts the ball far above the ground, and it can't fall back within 0.05 s, so the
    // pair must end.
    body->set_position({0, 10, 0});
    scene.StepSeconds(0.05);
    EXPECT_EQ(count("Ball CollisionExit Ground"), 1);
    EXPECT_EQ(count("Ground CollisionExit Ball"), 1);
}

TEST(PhysicsCallbacks, SimulatingFromInsideACallbackIsRefused) {
    SceneFixture scene;
    // The zone's callback tries to run another physics step while one is in progress. The raft
    // starts at x = -1, already overlapping, so the attempt comes in the first steps.
    Zone("Zone", Vector3(0))->GetComponent<ContactJournal>()->onTriggerEnter = [](Collider*) { Physics::Simulate(0.02f); };
    Mover("Raft", {-1.0f, 0, 0});
    LogCapture log;
    scene.StepSeconds(0.05);
    EXPECT_TRUE(log.Contains("inside a physics callback"));
}

// The broad phase pairs new and moved objects in the step's own pass over its trees: an object
// that joins, or jumps, just before a step must meet what it lands on in that very step.
TEST(PhysicsCallbacks, ObjectsThatJoinOrJumpJustBeforeAStepMeetInThatStep) {
    SceneFixture scene;
    ContactJournal::Lines().clear();
    GameObject* raft = GameObject::Create("Raft");
    raft->transform()->set_position({10, 0, 0});
    raft->AddComponent<Rigidbody>()->set_isKinematic(true);
    raft->AddComponent<BoxCollider>();
    raft->AddComponent<ContactJournal>();
    // These steps let the raft come to rest in the world before anything joins it, so the zone
    // meets a box that hasn't just moved.
    scene.StepSeconds(0.1);
    // The number of the step that follows a change.
    std::vector<std::string> next;
    // The number is taken before stepping, so it names the very step in which the change has to be
    // noticed; a callback one step late would fail the comparison.
    auto change = [&] { next.push_back(std::to_string(StepNumber() + 1)); };

    change();
    Zone("Zone", {10, 0, 0});   // joins around the resting box
    scene.StepSeconds(0.1);
    change();
    raft->transform()->set_position({-10, 0, 0});   // jumps out
    scene.StepSeconds(0.1);
    change();
    // At 10.5 the raft is half a unit from the zone's centre, well within the 1.5 at which the two
    // boxes touch.
    raft->transform()->set_position({10.5f, 0, 0});   // and back in
    scene.StepSeconds(0.1);
    // The older collider hears first.
    std::vector<std::string> expected;
    // Index 1 is the jump out, the only change that ends the pair; the first and last changes each
    // begin it.
    for (size_t i = 0; i < next.size(); ++i) {
        const char* what = i == 1 ? "TriggerExit" : "TriggerEnter";
        expected.push_back(next[i] + " Raft " + what + " Zone");
        expected.push_back(next[i] + " Zone " + what + " Raft");
    }
    // Stays are left out because their number depends on how many steps fit between the changes,
    // which isn't the point here.
    std::vector<std::string> heard;
    for (const auto& line : ContactJournal::Lines())
        if (line.find("Stay") == std::string::npos) heard.push_back(line);
    EXPECT_EQ(heard, expected);
}
