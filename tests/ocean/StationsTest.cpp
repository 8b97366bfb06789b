/*
 * Runs timed stations, fireplaces and the volume that clears away fallen objects in small scenes,
 * stepping time to just before and just after each deadline. Both stations go through one test by
 * way of a table of callables, so they are held to the same behaviour. The fire tests set a block
 * that lights by itself against one held by a construction tool, which has to wait until that tool
 * places it. The drop tests move objects into a trigger volume and use references that turn false
 * on destruction to see what is left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "building/JunctionManager.h"
#include "building/construction/ConstructionTool.h"
#include "engine/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "ocean/DropObjectDestroyer.h"
#include "ocean/FireController.h"
#include "ocean/FoodCocker.h"
#include "ocean/WaterCleaner.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// One timed station seen through its four operations, so that the purifier and the cooker run
// through the same cases.
struct StationOps {
    const char* name;
    // The callables take a plain Component so that one loop can drive both classes. Each may only
    // be given the station made by `add` of the same row, since the rows cast it down without a
    // check.
    std::function<Component*(GameObject*, GameObject* indicator, GameObject* load)> add;
    std::function<bool(Component*)> canSet, set, canGet, get;
};

// The stations keep their load object in differently named fields, so the caller passes a pointer
// to the member. The fields are filled after the component is added but before any frame is
// stepped.
template <class S>
Component* AddStation(GameObject* go, GameObject* indicator, GameObject* load, engine::Ref<GameObject> S::*loadField) {
    auto* station = go->AddComponent<S>();
    station->_indicator = indicator;
    station->*loadField = load;
    return station;
}

// The entries are positional: name, add, canSet, set, canGet, get. The last four share one
// signature, so swapping two of them would still compile and only show as failing expectations.
const StationOps kStations[] = {
    {"WaterCleaner",
     [](GameObject* go, GameObject* i, GameObject* l) { return AddStation<WaterCleaner>(go, i, l, &WaterCleaner::_water); },
     [](Component* c) { return static_cast<WaterCleaner*>(c)->CanSetWater(); },
     [](Component* c) { return static_cast<WaterCleaner*>(c)->SetWater(); },
     [](Component* c) { return static_cast<WaterCleaner*>(c)->CanGetWater(); },
     [](Component* c) { return static_cast<WaterCleaner*>(c)->GetWater(); }},
    {"FoodCocker",
     [](GameObject* go, GameObject* i, GameObject* l) { return AddStation<FoodCocker>(go, i, l, &FoodCocker::_fish); },
     [](Component* c) { return static_cast<FoodCocker*>(c)->CanSetFood(); },
     [](Component* c) { return static_cast<FoodCocker*>(c)->SetFood(); },
     [](Component* c) { return static_cast<FoodCocker*>(c)->CanGetFood(); },
     [](Component* c) { return static_cast<FoodCocker*>(c)->GetFood(); }},
};

}  // namespace

TEST(TimedStation, TakesOneLoadProcessesItTwentySecondsAndHoldsItUntilTaken) {
    for (const StationOps& ops : kStations) {
        SCOPED_TRACE(ops.name);
        SceneFixture scene;
        GameObject* indicator = scene.Create("Indicator");
        GameObject* load = scene.Create("Load");
        // Both objects start hidden, so that seeing them active later proves that loading the
        // station switched them on.
        indicator->SetActive(false);
        load->SetActive(false);
        Component* station = ops.add(scene.Create("Station"), indicator, load);

        EXPECT_TRUE(ops.canSet(station));
        // An empty station refuses to give anything, and the refused call must not keep the load
        // that follows from being accepted.
        EXPECT_FALSE(ops.get(station));
        EXPECT_TRUE(ops.set(station));
        EXPECT_TRUE(indicator->activeSelf());
        EXPECT_TRUE(load->activeSelf());
        EXPECT_FALSE(ops.canSet(station));
        EXPECT_FALSE(ops.set(station));

        // The two steps add up to 19.9 and then 20.1 seconds, which brackets the twenty-second
        // deadline with room for frame rounding.
        scene.StepSeconds(19.9);
        EXPECT_FALSE(ops.canGet(station));
        EXPECT_FALSE(ops.get(station));
        EXPECT_TRUE(indicator->activeSelf());
        scene.StepSeconds(0.2);
        EXPECT_TRUE(ops.canGet(station));
        EXPECT_FALSE(indicator->activeSelf());
        // The indicator shows work in progress and goes out at the deadline, while the load stays
        // visible until it is taken.
        EXPECT_TRUE(load->activeSelf());
        // The result waits as long as it takes.
        scene.StepSeconds(60);
        EXPECT_TRUE(ops.canGet(station));
        EXPECT_FALSE(ops.set(station));

        EXPECT_TRUE(ops.get(station));
        EXPECT_FALSE(load->activeSelf());
        EXPECT_TRUE(ops.canSet(station));
        EXPECT_FALSE(ops.get(station));
        // A second load takes the full time again.
        EXPECT_TRUE(ops.set(station));
        // More than 80 seconds have passed since the first load, so a timer that was not restarted
        // would report ready here. The total for the second load is 20.2 seconds.
        scene.StepSeconds(10);
        EXPECT_FALSE(ops.canGet(station));
        scene.StepSeconds(10.2);
        EXPECT_TRUE(ops.canGet(station));
    }
}

namespace {

// A fireplace block with its hidden fire, and a construction tool.
struct FireScene : SceneFixture {
    LogCapture quiet;
    ConstructionTool* tool = nullptr;

    FireScene() {
        EventManagerGameObjectExtension::Bus();
        tool = Create("Tool")->AddComponent<ConstructionTool>();
    }
    // The fire is created as the block's first child and hidden before the controller is added, so
    // the block starts unlit and the controller has its target before the first frame.
    GameObject* Fireplace(const char* name) {
        GameObject* block = Create(name);
        block->AddComponent<BoxCollider>();
        block->AddComponent<JunctionManager>();
        GameObject* fire = Create("Fire", block->transform());
        fire->SetActive(false);
        block->AddComponent<FireController>()->fire = fire;
        return block;
    }
    // Relies on the fire being child 0; a child put before it would be read instead.
    static bool Lit(GameObject* block) { return block->transform()->GetChild(0)->gameObject()->activeSelf(); }
};

}  // namespace

TEST(FireplaceFire, APlacedOrLoadedFireplaceLightsAFifthOfASecondAfterItsFirstFrame) {
    FireScene scene;
    GameObject* loaded = scene.Fireplace("Fireplace");
    scene.StepFrames(1);
    // 0.15 seconds is short of the fifth of a second, and the further 0.1 makes 0.25, past it.
    scene.StepSeconds(0.15);
    EXPECT_FALSE(FireScene::Lit(loaded));
    scene.StepSeconds(0.1);
    EXPECT_TRUE(FireScene::Lit(loaded));
}

TEST(FireplaceFire, APreviewLightsOnlyWhenTheToolPlacesIt) {
    FireScene scene;
    GameObject* preview = scene.Fireplace("Preview");
    GameObject* other = scene.Fireplace("Other");
    // The tool must hold the preview before the first frame is stepped, because a block that
    // nobody holds lights by itself, as `other` does within the half second.
    scene.tool->item = preview->GetComponent<JunctionManager>();
    scene.StepSeconds(0.5);
    EXPECT_TRUE(FireScene::Lit(other));
    EXPECT_FALSE(FireScene::Lit(preview));

    // Another block placed, or this one announced by something else, does not light it.
    Post(scene.tool, EventNames::OnBlockConstruct, other->GetComponent<JunctionManager>());
    Post(nullptr, EventNames::OnBlockConstruct, preview->GetComponent<JunctionManager>());
    // A second is five times the lighting delay, so a fire started late by either event would show
    // by now.
    scene.StepSeconds(1);
    EXPECT_FALSE(FireScene::Lit(preview));

    scene.tool->Use();
    // No time is stepped between the call and the check: placing lights the fire at once, without
    // the delay of a loaded fireplace.
    EXPECT_TRUE(FireScene::Lit(preview));
    scene.StepSeconds(1);
    EXPECT_TRUE(FireScene::Lit(preview));
}

namespace {

// The destroyer's volume around the origin and a raft to put a fallen player back on.
struct DropScene : SceneFixture {
    GameObject* raft = nullptr;
    DropObjectDestroyer* destroyer = nullptr;

    DropScene() {
        raft = Create("Plot");
        raft->transform()->set_position({5, 0.2f, 5});
        GameObject* volume = Create("DropObjectDestroyer");
        volume->set_layer(2);
        auto* box = volume->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        // Centred at y = -50, the volume covers heights from -52 to -48 and 25 units to each side
        // in x and z.
        box->set_size({50, 4, 50});
        destroyer = volume->AddComponent<DropObjectDestroyer>();
        destroyer->returnPoint = raft->transform();
        destroyer->returnHeight = 1;
        volume->transform()->set_position({0, -50, 0});
    }
    // Something with a body falling into the volume.
    GameObject* Falling(const char* name) {
        GameObject* go = Create(name);
        go->AddComponent<BoxCollider>();
        // A kinematic body is not pulled by gravity, so the object stays at y = 10, clear of the
        // volume, until the test moves it.
        go->AddComponent<Rigidbody>()->set_isKinematic(true);
        go->transform()->set_position({0, 10, 0});
        return go;
    }
    // The first frames run with the object still outside, so that the move counts as an entry. The
    // later ones give the volume time to react and a destruction time to take effect.
    void Drop(GameObject* go) {
        StepFrames(2);
        go->transform()->set_position({0, -50, 0});
        StepFrames(3);
    }
};

}  // namespace

TEST(DropObjectDestroyer, DestroysWhatFallsInWithALogLine) {
    DropScene scene;
    LogCapture log;
    // A Ref is kept instead of a raw pointer because the object is expected to be gone when it is
    // tested again.
    Ref<GameObject> crate = scene.Falling("Crate");
    scene.Drop(crate.get());
    EXPECT_FALSE(crate);
    EXPECT_TRUE(log.Contains("Droped object Crate (BoxCollider) destroyed!"));
}

TEST(DropObjectDestroyer, SparesThePlayerAndWhatSurvivesSceneChanges) {
    DropScene scene;
    LogCapture log;
    Ref<GameObject> player = scene.Create("Player");
    player->set_tag("Player");
    player->AddComponent<CharacterController>();
    // The hand has a collider of its own but is not given the Player tag itself, so it has to be
    // spared as a part of the player.
    Ref<GameObject> hand = scene.Create("Hook", player->transform());
    hand->AddComponent<BoxCollider>()->set_isTrigger(true);
    Ref<GameObject> bus = scene.Falling("Services");
    // This one has the same collider and body as the crate that is destroyed above; only this mark
    // saves it.
    DontDestroyOnLoad(bus.get());

    scene.Drop(player.get());
    ASSERT_TRUE(player);
    scene.Drop(bus.get());
    EXPECT_TRUE(player);
    EXPECT_TRUE(hand);
    EXPECT_TRUE(bus);
    EXPECT_FALSE(log.Contains("destroyed!"));
    // The player stands on the raft again.
    EXPECT_LT(Vec3::Distance(player->transform()->position(), Vector3(5, 1.2f, 5)), 1e-3f);
}
