// Static colliders gathered under a ColliderGroup: each still answers queries and callbacks as
// itself, follows the group's moves, and leaves the group when it is moved out, changes its
// layer or starts moving with a rigid body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

int StepNumber() { return static_cast<int>(std::lround(Time::fixedTime() / Time::fixedDeltaTime())); }

// Writes every callback as "<step> <receiver> <callback> <other>".
class Journal : public Component {
public:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider* other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c.collider()); }

private:
    void Note(const char* what, Collider* other) {
        Lines().push_back(std::to_string(StepNumber()) + " " + name() + " " + what + " " + (other ? other->name() : "null"));
    }
};

class Drift : public Component {
public:
    Vector3 perStep{0, 0, 0};
    void FixedUpdate() override { transform()->set_position(transform()->position() + perStep); }
};

BoxCollider* Box(const std::string& name, Transform* parent, const Vector3& at, bool trigger = false) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(parent);
    go->transform()->set_position(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->set_isTrigger(trigger);
    return box;
}

// A group root at the origin carrying unit boxes A, B and C at x = 0, 2 and 4.
Transform* GroupOfThree() {
    auto* root = GameObject::Create("Group");
    root->AddComponent<ColliderGroup>();
    for (int i = 0; i < 3; ++i) Box(std::string(1, char('A' + i)), root->transform(), {2.0f * i, 0, 0});
    return root->transform();
}

// The collider a ray straight down from above `x` meets first, or "-".
std::string Below(float x, float z = 0, uint32_t mask = Physics::AllLayers) {
    RaycastHit hit;
    if (!Physics::Raycast({x, 10, z}, {0, -1, 0}, hit, Mathf::Infinity, mask, QueryTriggerInteraction::Collide))
        return "-";
    return hit.gameObject()->name();
}

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->gameObject()->name());
    std::sort(out.begin(), out.end());
    return out;
}

void StepOnce(SceneFixture& scene) { scene.StepFrames(3); }

}  // namespace

TEST(ColliderGroup, RaysOverlapsAndColliderRaycastNameTheGroupedChildTheyMeet) {
    SceneFixture scene;
    Transform* group = GroupOfThree();
    StepOnce(scene);

    // After the group moves, every child answers where the move put it.
    for (float lift : {0.0f, 3.0f}) {
        group->set_position({0, lift, 0});
        Physics::SyncTransforms();
        for (int i = 0; i < 3; ++i) {
            const std::string name(1, char('A' + i));
            const float x = 2.0f * i;
            SCOPED_TRACE(name + " lifted by " + std::to_string(lift));
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit));
            EXPECT_EQ(hit.gameObject()->name(), name);
            EXPECT_NEAR(hit.distance, 9.5f - lift, 1e-4f);
            EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
            // A ray that grazes the top face just inside its corner still meets the box.
            EXPECT_EQ(Below(x + 0.49f, 0.49f), name);
            EXPECT_EQ(Below(x + 0.51f), "-");
            EXPECT_EQ(Names(Physics::OverlapBox({x, lift, 0}, Vector3(0.4f))), std::vector<std::string>{name});
            // A box reaching exactly to the faces of its neighbours touches them, as blocks laid
            // on a grid do.
            EXPECT_EQ(Names(Physics::OverlapBox({x + 1, lift, 0}, Vector3(0.5f))).size(), i < 2 ? 2u : 1u);

            auto* own = group->Find(name)->GetComponent<Collider>();
            ASSERT_TRUE(own->Raycast(Ray({x, 10, 0}, {0, -1, 0}), hit, 100));
            EXPECT_EQ(hit.collider(), own);
            EXPECT_NEAR(hit.point.y, lift + 0.5f, 1e-4f);
            EXPECT_FALSE(own->Raycast(Ray({x + 2, 10, 0}, {0, -1, 0}), hit, 100));
        }
    }
}

TEST(ColliderGroup, AGroupedTriggerReportsEnterStayAndExitWithAMovingBody) {
    struct Case {
        const char* what;
        bool groupMoves;   // else the body moves through the still group
    };
    for (const Case c : {Case{"the body moves", false}, Case{"the group moves", true}}) {
        SCOPED_TRACE(c.what);
        SceneFixture scene;
        Journal::Lines().clear();
        auto* root = GameObject::Create("Group");
        root->AddComponent<ColliderGroup>();
        Box("Floor", root->transform(), {0, -5, 0});
        BoxCollider* zone = Box("Zone", root->transform(), {0, 0, 0}, true);
        zone->set_size(Vector3(2));
        zone->gameObject()->AddComponent<Journal>();

        auto* body = GameObject::Create("Body");
        body->AddComponent<Rigidbody>()->set_isKinematic(true);
        body->AddComponent<BoxCollider>();
        body->AddComponent<Journal>();
        // x = -4.25 + 0.5 k at step k, seen from the zone: inside (|x| < 1.5) from step 6 to 11.
        if (c.groupMoves) {
            body->transform()->set_position({0, 0, 0});
            root->transform()->set_position({4.25f, 0, 0});
            root->AddComponent<Drift>()->perStep = Vector3(-0.5f, 0, 0);
        } else {
            body->transform()->set_position({-4.25f, 0, 0});
            body->AddComponent<Drift>()->perStep = Vector3(0.5f, 0, 0);
        }
        scene.StepSeconds(0.3);

        std::vector<std::string> expected;
        for (int step = 6; step <= 12; ++step) {
            const char* what = step == 6 ? "TriggerEnter" : step == 12 ? "TriggerExit" : "TriggerStay";
            expected.push_back(std::to_string(step) + " Zone " + what + " Body");
            expected.push_back(std::to_string(step) + " Body " + what + " Zone");
        }
        EXPECT_EQ(Journal::Lines(), expected);
    }
}

TEST(ColliderGroup, AColliderLeavesTheGroupWhenMovedOutOrGivenAnotherLayer) {
    SceneFixture scene;
    Transform* group = GroupOfThree();
    StepOnce(scene);

    // B leaves the group's subtree: it stays where it was when the group moves on.
    group->Find("B")->SetParent(nullptr);
    group->set_position({0, 0, 10});
    StepOnce(scene);
    EXPECT_EQ(Below(2), "B");
    EXPECT_EQ(Below(0), "-");
    EXPECT_EQ(Below(0, 10), "A");
    EXPECT_EQ(Below(4, 10), "C");

    // C takes another layer: masks see it on the new one only, and A stays on the old one.
    group->Find("C")->gameObject()->set_layer(9);
    StepOnce(scene);
    EXPECT_EQ(Below(4, 10, 1u << 9), "C");
    EXPECT_EQ(Below(4, 10, 1u << 0), "-");
    EXPECT_EQ(Below(0, 10, 1u << 0), "A");
    EXPECT_EQ(Below(0, 10, 1u << 9), "-");
}

TEST(ColliderGroup, BoxesAddedToOrRemovedFromAGroupAreFoundOrGoneAndTheOthersKeepTheirNames) {
    SceneFixture scene;
    Transform* group = GroupOfThree();
    StepOnce(scene);

    Box("D", group, {6, 0, 0});
    // The first child goes: the last one takes its place inside the group.
    Destroy(group->Find("A")->gameObject());
    StepOnce(scene);
    EXPECT_EQ(Below(0), "-");
    EXPECT_EQ(Below(2), "B");
    EXPECT_EQ(Below(4), "C");
    EXPECT_EQ(Below(6), "D");

    group->set_position({0, 2, 0});
    Destroy(group->Find("B")->gameObject());
    StepOnce(scene);
    EXPECT_EQ(Below(2), "-");
    RaycastHit hit;
    for (float x : {4.0f, 6.0f}) {
        ASSERT_TRUE(Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
    }
}

TEST(ColliderGroup, AGroupedPartGivenARigidbodyFallsAndTheRestStays) {
    SceneFixture scene;
    Transform* group = GroupOfThree();
    StepOnce(scene);

    Transform* b = group->Find("B");
    auto* rb = b->gameObject()->AddComponent<Rigidbody>();
    scene.StepSeconds(1.0);
    EXPECT_EQ(b->GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_LT(b->position().y, -3.0f);
    EXPECT_EQ(Below(2), "B");   // the ray meets it where it fell, not where it was
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit));
    EXPECT_LT(hit.point.y, -2.0f);
    EXPECT_EQ(Below(0), "A");
    EXPECT_EQ(Below(4), "C");
    EXPECT_NEAR(group->Find("A")->position().y, 0.0f, 1e-6f);
}

TEST(ColliderGroup, ABodyLandsAndRestsOnAGroupedFloorAndHearsWhichBoxItMet) {
    SceneFixture scene;
    Journal::Lines().clear();
    Transform* group = GroupOfThree();
    auto* ball = GameObject::Create("Ball");
    ball->transform()->set_position({2, 3, 0});
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<BoxCollider>()->set_size(Vector3(0.5f));
    ball->AddComponent<Journal>();
    scene.StepSeconds(2.0);

    EXPECT_NEAR(ball->transform()->position().y, 0.75f, 0.05f);
    ASSERT_FALSE(Journal::Lines().empty());
    EXPECT_NE(Journal::Lines().front().find("Ball CollisionEnter B"), std::string::npos) << Journal::Lines().front();
    (void)group;
}

// A loader places each object's colliders as it makes them: the answers afterwards are those of
// placing them all at once, for boxes moved or removed after their placement, and for a box
// below a rigid body made before the loop, which still moves with its body.
TEST(ColliderGroup, BoxesPlacedOneByOneAsTheyAreMadeAnswerAsPlacingThemTogetherWould) {
    enum class Placing { Together, OneByOne };
    auto answers = [](Placing placing) {
        SceneFixture scene;
        auto* carrier = GameObject::Create("Carrier");
        carrier->transform()->set_position({0, 0, 6});
        carrier->AddComponent<Rigidbody>()->set_isKinematic(true);
        Box("Carried", carrier->transform(), {0, 0, 6});
        auto* root = GameObject::Create("Group");
        root->AddComponent<ColliderGroup>();
        std::vector<BoxCollider*> boxes;
        for (int i = 0; i < 8; ++i) {
            boxes.push_back(Box("B" + std::to_string(i), root->transform(), {2.0f * i, 0, 0}));
            if (placing == Placing::OneByOne) Physics::PlaceNewColliders();
        }
        boxes[3]->transform()->set_position({30, 0, 0});   // far beyond the group's other boxes
        DestroyImmediate(boxes[5]->gameObject());
        Physics::SyncTransforms();
        std::vector<std::string> seen;
        for (int x = 0; x <= 30; x += 2) seen.push_back(Below(float(x)));
        RaycastHit hit;
        const bool carried = Physics::Raycast({0, 10, 6}, {0, -1, 0}, hit) && hit.rigidbody() != nullptr;
        seen.push_back(carried ? "carried" : "not carried");
        return seen;
    };
    const std::vector<std::string> together = answers(Placing::Together);
    EXPECT_EQ(together[3], "-");
    EXPECT_EQ(together[5], "-");
    EXPECT_EQ(together[15], "B3");
    EXPECT_EQ(together.back(), "carried");
    EXPECT_EQ(answers(Placing::OneByOne), together);
}

// A building inside the group that starts to move as a body takes its block and its face
// triggers along: each trigger meets the group's boxes as itself, moves with the body, and
// goes back into the group when the body is taken away.
TEST(ColliderGroup, TriggersOnABodyMoveWithItAndMeetTheGroupOneByOne) {
    SceneFixture scene;
    Journal::Lines().clear();
    auto* root = GameObject::Create("Group");
    root->AddComponent<ColliderGroup>();
    Box("Wall", root->transform(), {5, 0, 0})->gameObject()->AddComponent<Journal>();
    auto* building = GameObject::Create("Building");
    building->transform()->SetParent(root->transform());
    Box("Block", building->transform(), {0, 0, 0})->set_size(Vector3(0.8f));
    for (auto [name, x] : {std::pair{"J", 0.5f}, std::pair{"K", -0.5f}})
        Box(name, building->transform(), {x, 0, 0}, true)->set_size(Vector3(0.2f));
    StepOnce(scene);

    auto* rb = building->AddComponent<Rigidbody>();
    rb->set_isKinematic(true);
    building->AddComponent<Drift>()->perStep = Vector3(0.5f, 0, 0);
    const int start = StepNumber();
    scene.StepSeconds(0.28);   // 14 steps: the building ends at x = 7
    auto* j = building->transform()->Find("J")->GetComponent<Collider>();
    EXPECT_EQ(j->attachedRigidbody(), rb);

    // J spans x + 0.4 .. x + 0.6 and K x - 0.6 .. x - 0.4 with x = 0.5 k at step k; the wall
    // spans 4.5 .. 5.5.
    std::vector<std::string> expected;
    auto at = [&](int k, const char* what, const char* other) {
        expected.push_back(std::to_string(start + k) + " Wall " + what + " " + other);
    };
    at(8, "TriggerEnter", "J");
    at(9, "TriggerStay", "J");
    at(10, "TriggerStay", "J");
    at(10, "TriggerEnter", "K");
    at(11, "TriggerExit", "J");
    at(11, "TriggerStay", "K");
    at(12, "TriggerStay", "K");
    at(13, "TriggerExit", "K");
    // Within a step the pairs come in the order their colliders joined the world.
    std::vector<std::string> lines = Journal::Lines();
    std::sort(expected.begin(), expected.end());
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, expected);

    // Rays meet the triggers where the body took them.
    EXPECT_NEAR(building->transform()->position().x, 7.0f, 1e-4f);
    EXPECT_EQ(Below(7.5f), "J");
    EXPECT_EQ(Below(6.5f), "K");

    // Without the body the triggers are the group's again and follow its moves.
    building->GetComponent<Drift>()->perStep = Vector3(0);
    DestroyImmediate(rb);
    root->transform()->set_position({0, 0, 10});
    StepOnce(scene);
    EXPECT_EQ(j->attachedRigidbody(), nullptr);
    EXPECT_EQ(Below(7.5f), "-");
    EXPECT_EQ(Below(7.5f, 10), "J");
    EXPECT_EQ(Below(6.5f, 10), "K");
}

// A building that falls carries its triggers down with it, not only its block.
TEST(ColliderGroup, TriggersOnAFallingBodyFallWithIt) {
    SceneFixture scene;
    auto* root = GameObject::Create("Group");
    root->AddComponent<ColliderGroup>();
    auto* building = GameObject::Create("Building");
    building->transform()->SetParent(root->transform());
    Box("Block", building->transform(), {0, 0, 0});
    Box("Face", building->transform(), {0, 0.5f, 0}, true)->set_size({0.2f, 0.2f, 0.2f});
    StepOnce(scene);
    building->AddComponent<Rigidbody>();
    scene.StepSeconds(1.0);
    const float y = building->transform()->position().y;
    ASSERT_LT(y, -3.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, Mathf::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject()->name(), "Face");
    EXPECT_NEAR(hit.point.y, y + 0.6f, 5e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, Mathf::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name(), "Block");
    EXPECT_NEAR(hit.point.y, y + 0.5f, 5e-3f);
}
