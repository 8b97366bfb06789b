// A moving trigger box is judged touching a box exactly when the two solids meet, whatever their
// turn, whether the other box stands alone or sits in a collider group, and whether the trigger
// has a body of its own or rides on a body among other triggers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

class TouchCounter : public Component {
public:
    int entered = 0;
    int stays = 0;
    void OnTriggerEnter(Collider*) override { ++entered; }
    void OnTriggerStay(Collider*) override { ++stays; }
};

struct Case {
    const char* what;
    float turnY;       // degrees the unit box is turned about y
    float turnProbe;   // degrees the probe is turned about z
    Vector3 probeAt;   // where the probe's centre is put
    bool touches;
};

}  // namespace

TEST(TriggerTouch, FollowsTheShapesOfTurnedBoxesAloneAndGrouped) {
    const float corner = std::sqrt(0.5f);   // how far a unit box turned by 45 degrees reaches
    const Case cases[] = {
        {"overlapping centres", 0, 0, {0, 0, 0}, true},
        {"face to face, a hair apart", 0, 0, {0.601f, 0, 0}, false},
        {"face to face, sunk in", 0, 0, {0.59f, 0, 0}, true},
        {"the turned box's corner reaches in", 45, 0, {corner + 0.09f, 0, 0}, true},
        {"just past the turned box's corner", 45, 0, {corner + 0.11f, 0, 0}, false},
        // A probe turned to face the box's edge with a face: their bounds overlap either way,
        // the solids only when the face (0.1 from the probe's centre) reaches the edge.
        {"a turned probe beside an edge", 0, 45, {0.58f, 0.58f, 0}, false},
        {"a turned probe on an edge", 0, 45, {0.56f, 0.56f, 0}, true},
    };
    enum class Setup { Alone, Grouped, GroupedAndCarried };
    const std::pair<Setup, const char*> setups[] = {
        {Setup::Alone, " (alone)"}, {Setup::Grouped, " (grouped)"}, {Setup::GroupedAndCarried, " (grouped, carried)"}};
    for (const auto& [setup, label] : setups) {
        const bool grouped = setup != Setup::Alone;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + label);
            SceneFixture scene;
            GameObject* root = scene.Create("Root");
            if (grouped) root->AddComponent<ColliderGroup>();
            GameObject* block = scene.Create("Block", root->transform());
            block->transform()->set_rotation(Quat::AngleAxis(c.turnY, {0, 1, 0}));
            block->AddComponent<BoxCollider>();
            // A second block far off makes the group a compound of several boxes.
            scene.Create("Far", root->transform())->AddComponent<BoxCollider>();
            root->transform()->Find("Far")->set_position({20, 0, 0});

            // Carried: the probe is one of two triggers on a body that has none of its own, so
            // the body's triggers meet the group as one shape of several boxes.
            Transform* carrier = nullptr;
            if (setup == Setup::GroupedAndCarried) {
                GameObject* body = scene.Create("Carrier");
                body->AddComponent<Rigidbody>()->set_isKinematic(true);
                GameObject* other = scene.Create("Other", body->transform());
                other->transform()->set_position({3, 3, 3});
                auto* otherBox = other->AddComponent<BoxCollider>();
                otherBox->set_size(Vector3(0.2f));
                otherBox->set_isTrigger(true);
                carrier = body->transform();
            }
            GameObject* probe = scene.Create("Probe", carrier);
            probe->transform()->set_position(c.probeAt);
            probe->transform()->set_rotation(Quat::AngleAxis(c.turnProbe, {0, 0, 1}));
            auto* box = probe->AddComponent<BoxCollider>();
            box->set_size(Vector3(0.2f));
            box->set_isTrigger(true);
            if (!carrier) probe->AddComponent<Rigidbody>()->set_isKinematic(true);
            auto* counter = probe->AddComponent<TouchCounter>();
            scene.StepFrames(4);
            EXPECT_EQ(counter->entered > 0, c.touches);
            EXPECT_EQ(counter->stays > 0, c.touches);
        }
    }
}

// A group that mixes a ball among its boxes still reports the ball and the boxes the probe meets.
TEST(TriggerTouch, AGroupWithABallAmongItsBoxesReportsBoth) {
    SceneFixture scene;
    GameObject* root = scene.Create("Root");
    root->AddComponent<ColliderGroup>();
    scene.Create("Block", root->transform())->AddComponent<BoxCollider>();
    GameObject* ball = scene.Create("Ball", root->transform());
    ball->transform()->set_position({1.2f, 0, 0});
    ball->AddComponent<SphereCollider>()->set_radius(0.25f);

    GameObject* probe = scene.Create("Probe");
    probe->transform()->set_position({0.75f, 0, 0});
    auto* box = probe->AddComponent<BoxCollider>();
    box->set_size({0.6f, 0.2f, 0.2f});
    box->set_isTrigger(true);
    probe->AddComponent<Rigidbody>()->set_isKinematic(true);
    auto* counter = probe->AddComponent<TouchCounter>();
    scene.StepFrames(4);
    EXPECT_EQ(counter->entered, 2);
}
