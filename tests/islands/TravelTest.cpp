// Choosing an island, the countdown, the scene change and the manager across scene loads.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "building/SimpleBuildingBlock.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "framework/events/EventNames.h"
#include "islands/SwimButton.h"
#include "islands/buttonViewController.h"
#include "tests/islands/TravelFixture.h"

using namespace engine;
using travel_testing::TravelFixture;

namespace {

// Places a bare object at x = 5, so a test can measure the distance sailed from there: two seconds
// at one unit a second end at x = 7. The object carries no SimpleBuildingBlock, so the manager
// sails this very object, where for a building block it sails a copy.
GameObject* Boat(TravelFixture& scene, std::string_view name = TravelManager::kPlacedBoatName) {
    GameObject* boat = scene.Create(std::string(name));
    boat->transform()->set_position({5, 0, 0});
    return boat;
}

}  // namespace

// No Boat call is made here, so ScroolBtn finds nothing to sail and has to give up before it
// changes any state.
TEST(Travel, WithoutABoatTheTripDoesNotStartAndThePlayerStaysOnTheRaft) {
    TravelFixture scene;
    TravelManager* travel = scene.Ocean();
    // The capture must exist before ScroolBtn runs, or the message would be missed.
    LogCapture log;

    travel->ScroolBtn(1);

    EXPECT_TRUE(log.Contains(TravelManager::kNoBoat));
    // The hook and the rod work only on the raft: the location must not move to the island.
    EXPECT_EQ(PlayerLocation::Current(), PlayerLocation::Raft);
    // The location is held in three places: the static PlayerLocation, the manager's own field and
    // the saved player stats. A refused trip must leave all three on the raft, since one that
    // moved alone would disagree with the others.
    EXPECT_EQ(travel->location, PlayerLocation::Raft);
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile().location, PlayerLocation::Raft);
    EXPECT_FALSE(travel->isSweem);
    // A trip of 3 seconds would load its island 5.7 seconds after the press, so ten seconds are
    // enough to show that none was started.
    scene.StepSeconds(10);
    EXPECT_FALSE(TravelFixture::Loaded("islands"));
}

TEST(Travel, ThePlacedOrTheNamedBoatCarriesThePlayer) {
    for (std::string_view name : {TravelManager::kBoatName, TravelManager::kPlacedBoatName}) {
        SCOPED_TRACE(std::string(name));
        // Each name gets a fresh fixture, because its constructor and destructor forget the travel
        // singletons and the second round must not meet the first round's manager.
        TravelFixture scene;
        TravelManager* travel = scene.Ocean();
        GameObject* boat = Boat(scene, name);

        travel->ScroolBtn(2);

        EXPECT_EQ(travel->Sheep(), boat);
        EXPECT_EQ(travel->IDButton, 2);
        EXPECT_EQ(PlayerLocation::Current(), 2);
        // The chosen island is saved at the press, not on arrival.
        EXPECT_EQ(FileManager::GetPlayerStatsFromFile().location, 2);
        GameObject* player = travel->Player.get();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->transform()->parent(), boat->transform());
        // This player was given no CharacterController, so its origin itself is set 0.1 above the
        // boat. With a controller the half height is added, as the last test of the file shows.
        EXPECT_NEAR(player->transform()->localPosition().y, 0.1f, 1e-5f);
        EXPECT_TRUE(travel->TravelPanel->activeSelf());
        scene.StepSeconds(2);
        EXPECT_NEAR(boat->transform()->position().x, 7.0f, 0.05f);   // one unit a second along x
    }
}

TEST(Travel, TheCountdownRunsAtOnceEverySecondAndTheIslandLoads2Point7SecondsAfterZero) {
    TravelFixture scene;
    TravelManager* travel = scene.Ocean(3);
    Boat(scene);
    int checked = 0;
    // The hook is a global that refers to locals of this test. The fixture's destructor resets it
    // through Forget, so a later test cannot call into a dead stack frame.
    travel_hooks::waitAndCheckQuest = [&](int quest) {
        EXPECT_EQ(quest, 25);
        ++checked;
    };

    travel->ScroolBtn(1);
    // The first tick happens inside ScroolBtn, before any frame passes: 3 seconds already show as
    // 2.
    EXPECT_EQ(TravelFixture::Countdown(), "Left Time: 2");
    // The extra hundredth puts every later check just after a tick and not on it: the ticks come
    // at 1, 2 and 3 seconds, the checks at 1.01, 2.01 and 3.01.
    scene.StepSeconds(1.01);
    EXPECT_EQ(TravelFixture::Countdown(), "Left Time: 1");
    scene.StepSeconds(1.0);
    EXPECT_EQ(TravelFixture::Countdown(), "Left Time: 0");
    EXPECT_FALSE(travel->isLevelLoad);
    scene.StepSeconds(1.0);
    EXPECT_TRUE(travel->isLevelLoad);
    // A call at zero while the change is under way starts no second one.
    travel->CountIsland();
    // The change begins at 3 seconds and the scene is due at 5.7. This step ends at 5.61, just
    // before it, and the next one at 5.81, just after.
    scene.StepSeconds(2.6);
    EXPECT_FALSE(TravelFixture::Loaded("islands"));
    scene.StepSeconds(0.2);
    EXPECT_TRUE(TravelFixture::Loaded("islands"));
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), TravelManager::kIslandScene);
    // One call in the whole trip, in spite of the additional CountIsland above.
    EXPECT_EQ(checked, 1);
}

TEST(Travel, TheManagerSurvivesTheLoadFindsTheNewScenesObjectsAndACopyRemovesItself) {
    TravelFixture scene;
    TravelManager* travel = scene.Ocean(1);
    Boat(scene);
    int shown = 0;
    travel_hooks::showTravelControllerObjects = [&] { ++shown; };
    // Registers "islands" again with a richer scene that has its own panel, player, island model
    // and manager. This must happen before the countdown ends, because the loader runs at the
    // scene change.
    SceneManager::Register("islands", 2, [] {
        GameObject* timer = GameObject::Create("TravelTimer");
        GameObject::Create("TimeTravelText", timer->transform())->AddComponent<Text>();
        // The panel is hidden before the manager looks for it, so the search has to reach inactive
        // objects too.
        timer->SetActive(false);
        GameObject::Create("islandsLoaded");
        GameObject::Create("Player")->AddComponent<Unit>();
        auto* model = GameObject::Create("Island1")->AddComponent<MainIslandModel>();
        model->id = 1;
        model->totalTime = 40;
        GameObject::Create("Island")->AddComponent<TravelManager>();   // the scene's own copy
    });
    travel->ScroolBtn(1);
    // With a trip of 1 second the change starts at 1 and the scene loads at 3.7, so five seconds
    // cover both.
    scene.StepSeconds(5);
    ASSERT_TRUE(TravelFixture::Loaded("islands"));
    // The frames give the scene's own manager time to wake and its removal time to take effect
    // before the managers are counted.
    scene.StepFrames(2);

    ASSERT_EQ(TravelManager::Instance(), travel);
    EXPECT_EQ(FindObjectsOfType<TravelManager>().size(), 1u);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(travel->isSweem);
    EXPECT_FALSE(travel->isLevelLoad);
    EXPECT_EQ(travel->TravelPanel->name(), "TravelTimer");
    // The ocean had a panel of the same name, so the name alone proves nothing. The scene tells
    // the new panel from the old one.
    EXPECT_EQ(travel->TravelPanel->scene(), GameObject::Find("islandsLoaded")->scene());
    ASSERT_NE(travel->Player.get(), nullptr);
    EXPECT_EQ(travel->Player.get(), FindObjectOfType<Unit>()->gameObject());
    // The chosen island is found again in the new scene, its trip time spent.
    ASSERT_NE(travel->model.get(), nullptr);
    EXPECT_EQ(travel->model->id, 1);
    // The new model was made with 40 seconds, so zero shows that the manager wrote to this model
    // and did not just keep the old one.
    EXPECT_EQ(travel->model->totalTime, 0);
}

TEST(Travel, SwimButtonsChooseTheirIslandAndANegativeIdClosesThePanel) {
    TravelFixture scene;
    TravelManager* travel = scene.Ocean();
    Boat(scene);
    // The panel is opened first so that closing it is a visible change.
    travel->ResPanel->SetActive(true);
    GameObject* close = scene.Create("Close");
    close->AddComponent<Button>();
    close->AddComponent<SwimButton>()->id = -1;
    GameObject* second = scene.Create("Second");
    second->AddComponent<Button>();
    second->AddComponent<SwimButton>()->id = 2;
    // The ids are set before this frame and the clicks come after it, so the buttons have started
    // up with their final ids.
    scene.StepFrames(1);

    close->GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(travel->ResPanel->activeSelf());
    EXPECT_FALSE(travel->isSweem);
    second->GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(travel->isSweem);
    EXPECT_EQ(travel->IDButton, 2);
}

TEST(Travel, TheBoatViewFollowsTheBoatBlockOneTenthOfASecondAfterABuildOrRemoval) {
    TravelFixture scene;
    GameObject* view = scene.Create("View");
    GameObject* boat = Boat(scene);
    auto* viewer = scene.Create("Viewer")->AddComponent<buttonViewController>();
    viewer->View = view;
    scene.StepFrames(1);
    EXPECT_TRUE(view->activeSelf());

    Destroy(boat);
    // The boat here is a bare object and not a building block, so the test posts the block event
    // itself.
    Post(viewer, EventNames::OnBlockDestruct);
    // The view is refreshed 0.1 seconds after the event: at 0.05 it still shows the old state, at
    // 0.15 the new one.
    scene.StepSeconds(0.05);
    EXPECT_TRUE(view->activeSelf());
    scene.StepSeconds(0.1);
    EXPECT_FALSE(view->activeSelf());

    Boat(scene);
    Post(viewer, EventNames::OnBlockConstruct);
    scene.StepSeconds(0.15);
    EXPECT_TRUE(view->activeSelf());
}

// A boat block cannot leave the raft without breaking its links: a copy of its look sails and the
// block stays where it was, unseen, so that the raft keeps its boat through the trip.
TEST(Travel, ABoatBlockStaysOnTheRaftWhileACopyOfItsLookSailsWithThePlayerStandingInIt) {
    TravelFixture scene;
    TravelManager* travel = scene.Ocean();
    GameObject* raft = scene.Create("Plot");
    GameObject* boat = scene.Create(std::string(TravelManager::kPlacedBoatName), raft->transform());
    boat->transform()->set_localPosition({1.5f, 0.1f, -1.5f});
    // This component makes the boat a building block, and so the manager sails a copy instead of
    // the object itself.
    boat->AddComponent<SimpleBuildingBlock>();
    GameObject* look = scene.Create("Look", boat->transform());
    look->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMeshes::Cube();
    auto* renderer = look->AddComponent<MeshRenderer>();
    auto* body = travel->Player->AddComponent<CharacterController>();
    // A height of 2 around a zero centre puts the feet 1 below the player's origin, which gives
    // 0.1 + 1 = 1.1 for the local height checked below.
    body->set_height(2.0f);
    body->set_center({0, 0, 0});

    travel->ScroolBtn(1);

    GameObject* sailing = travel->Sheep();
    ASSERT_NE(sailing, nullptr);
    EXPECT_NE(sailing, boat);
    EXPECT_EQ(sailing->name(), "SailingBoat");
    // Only the renderer is switched off. The block object itself stays in place under the raft.
    EXPECT_FALSE(renderer->enabled());
    ASSERT_EQ(sailing->transform()->childCount(), 2);   // the look and the player
    EXPECT_EQ(sailing->transform()->GetChild(0)->gameObject()->GetComponent<MeshFilter>()->sharedMesh, PrimitiveMeshes::Cube());
    // The feet, a half height under the middle, stand 0.1 above the boat.
    EXPECT_EQ(travel->Player->transform()->parent(), sailing->transform());
    EXPECT_NEAR(travel->Player->transform()->localPosition().y, 1.1f, 1e-5f);
    scene.StepSeconds(2);
    EXPECT_EQ(boat->transform()->parent(), raft->transform());
    EXPECT_EQ(boat->transform()->localPosition(), Vector3(1.5f, 0.1f, -1.5f));
    // The copy starts at the block's world position, so two seconds take it from 1.5 to 3.5.
    EXPECT_NEAR(sailing->transform()->position().x, 3.5f, 0.05f);
}
