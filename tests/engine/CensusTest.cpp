#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

class Waiter : public Component {
public:
    Routine Forever() {
        for (;;) co_await Wait(1.0f);
    }
};

// What the engine counts, in one row, so that a test compares them all at once.
struct Counts {
    size_t objects, gameObjects, routines, timedCalls, bodies, colliders, triggers, pairs;
    bool operator==(const Counts&) const = default;
};

Counts Now() {
    const PhysicsCensus p = Physics::Census();
    const Runtime& rt = Runtime::Get();
    return {ObjectTable::LiveCount(), GameObject::LiveCount(), rt.routineCount(), rt.timedCallCount(),
            p.bodies, p.colliders, p.triggers, p.pairs};
}

// A falling body with a box, over a floor, through a trigger, with a routine and a repeating
// call: a little of everything the census counts.
GameObject* Build(SceneFixture& scene) {
    GameObject* root = scene.Create("Root");
    scene.Create("Floor", root->transform())->AddComponent<BoxCollider>()->set_size({10, 1, 10});
    GameObject* zone = scene.Create("Zone", root->transform());
    zone->transform()->set_position({0, 2, 0});
    auto* trigger = zone->AddComponent<SphereCollider>();
    trigger->set_radius(1.5f);
    trigger->set_isTrigger(true);
    GameObject* crate = scene.Create("Crate", root->transform());
    crate->transform()->set_position({0, 3, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    auto* waiter = crate->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Forever());
    waiter->InvokeRepeating("tick", [] {}, 1.0f, 1.0f);
    return root;
}

}  // namespace

TEST(EngineCensus, CountsWhatIsAliveAndComesBackToTheBaselineOnceItIsDestroyed) {
    SceneFixture scene;
    scene.StepFrames(1);
    const Counts before = Now();

    GameObject* root = Build(scene);
    scene.StepSeconds(0.5);   // the crate falls into the trigger
    const Counts during = Now();
    EXPECT_EQ(during.gameObjects, before.gameObjects + 4);
    // Every game object has its transform; the other objects are the components added.
    EXPECT_EQ(during.objects - during.gameObjects, before.objects - before.gameObjects + 4 + 5);
    EXPECT_EQ(during.routines, before.routines + 1);
    EXPECT_EQ(during.timedCalls, before.timedCalls + 1);
    EXPECT_EQ(during.bodies, before.bodies + 1);
    EXPECT_EQ(during.colliders, before.colliders + 3);
    EXPECT_EQ(during.triggers, before.triggers + 1);
    EXPECT_GT(during.pairs, before.pairs) << "the crate touches the trigger";

    Destroy(root);
    scene.StepFrames(2);
    EXPECT_EQ(Now(), before);
}

TEST(EngineCensus, ADestroyedObjectCountsUntilTheEndOfItsFrame) {
    SceneFixture scene;
    const size_t before = GameObject::LiveCount();
    GameObject* go = scene.Create("Brief");
    Destroy(go);
    EXPECT_EQ(GameObject::LiveCount(), before + 1) << "destroying is deferred to the end of the frame";
    scene.StepFrames(1);
    EXPECT_EQ(GameObject::LiveCount(), before);
}
