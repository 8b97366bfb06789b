// The island scene and the ocean's side of travel as content builds them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/Content.h"
#include "content/islands/IslandScene.h"
#include "engine/Engine.h"
#include "engine/core/Find.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "framework/audio/AmbienceLoader.h"
#include "islands/BtnIslandController.h"
#include "islands/EnterPlotScript.h"
#include "islands/MainIslandModel.h"
#include "islands/ModelResIslands.h"
#include "islands/SwimButton.h"
#include "islands/TravelManager.h"
#include "creatures/SimplePatrolAI.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsBunch.h"
#include "menus/MenuController.h"
#include "persistence/PlayerLocation.h"
#include "player/SafeZoneNotifier.h"
#include "player/Unit.h"
#include "tests/persistence/SaveFolder.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Item ids as the inventory counts them; they must be the ids that the stone and mud piles hold,
// or the pickup checks at the end of the first test fail.
constexpr int kStone = 5, kMud = 9;

// Members are destroyed in reverse order of declaration, so the scene is torn down while the save
// folder object still exists. Keep saves above scene.
struct Islands : ::testing::Test {
    save_testing::SaveFolder saves;
    testing_support::SceneFixture scene;

    // The travel manager, its model, the player's location and the ambience sources are static
    // state shared by the whole process, so they are reset before anything is built. Content is
    // registered last, and a failure there stops the test before it loads a scene by name.
    void SetUp() override {
        TravelManager::ForgetInstance();
        ModelResIslands::ForgetInstance();
        PlayerLocation::Forget();
        AmbienceLoader::ResetSources();
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    }
    // Runs before the members are destroyed, so the scene still stands while the shared state is
    // dropped. The same four resets as in SetUp keep a later test in this process from seeing this
    // one's island or location.
    void TearDown() override {
        TravelManager::ForgetInstance();
        ModelResIslands::ForgetInstance();
        PlayerLocation::Forget();
        AmbienceLoader::ResetSources();
    }

    // A trip to island `location` arriving in the island scene.
    TravelManager* Arrive(int location) {
        // The manager gets one frame before its fields are written, so its first-frame work is
        // over by then. It has to outlive the scene load below: the sand island test expects
        // Instance() to be this very object.
        auto* travel = scene.Create("Island")->AddComponent<TravelManager>();
        scene.StepFrames(1);
        travel->location = location;
        travel->IDButton = location;
        PlayerLocation::Set(location);
        // EXPECT and not ASSERT, because the fatal gtest macros return without a value and so
        // cannot be used in a function that returns one. A failed load is recorded and the test
        // goes on.
        EXPECT_TRUE(SceneManager::LoadSceneNow("islands"));
        scene.StepFrames(2);
        return travel;
    }

    // Collects every object of that name, where a find by name gives a single one. Objects already
    // marked for destruction are left out, so the counts cover only what stays in the scene.
    static std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> out;
        for (Transform* t : FindObjectsOfType<Transform>(true))
            if (t->gameObject()->name() == name && !t->gameObject()->isBeingDestroyed()) out.push_back(t->gameObject());
        return out;
    }
    // Compares world positions with the holder's direct children, so the deposit need not be
    // parented to the holder. A thousandth of a unit allows for float rounding; a holder without
    // children gives false.
    static bool AtChildOf(GameObject* deposit, GameObject* holder) {
        for (int i = 0; i < holder->transform()->childCount(); ++i)
            if (Vec3::Distance(holder->transform()->GetChild(i)->position(), deposit->transform()->position()) < 1e-3f)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(Islands, TheSandIslandTakesThePlayerAndItsStonesAndMudLieOnItsOwnPointsReadyToGather) {
    TravelManager* travel = Arrive(3);
    ASSERT_EQ(TravelManager::Instance(), travel);
    GameObject* sand = GameObject::Find("Sand");
    ASSERT_NE(sand, nullptr);
    Unit* unit = FindObjectOfType<Unit>();
    ASSERT_NE(unit, nullptr);
    // The player becomes a child of the island's object, besides standing near the landing point.
    EXPECT_EQ(unit->transform()->parent(), sand->transform());
    GameObject* landing = GameObject::Find("SpawnPos_SandIsland");
    ASSERT_NE(landing, nullptr);
    EXPECT_LT(Vec3::Distance(unit->transform()->position(), landing->transform()->position()), 0.5f);

    ASSERT_NE(travel->model.get(), nullptr);
    EXPECT_EQ(travel->model->id, 3);
    std::vector<GameObject*> stones = Named("Stone Pile(Clone)"), mud = Named("Mud Pile(Clone)");
    // Entry 0 of countRes is the number of stone piles and entry 1 the number of mud piles. The
    // casts avoid comparing a signed count with an unsigned size.
    ASSERT_EQ(int(stones.size()), travel->model->countRes[0]);
    ASSERT_EQ(int(mud.size()), travel->model->countRes[1]);
    for (GameObject* s : stones) EXPECT_TRUE(AtChildOf(s, GameObject::Find("sand_Stones")));
    for (GameObject* m : mud) EXPECT_TRUE(AtChildOf(m, GameObject::Find("sand_Mud")));

    // What lies there is what the catalogue's piles hold, and the player can take it.
    UI_Inventory* inventory = FindObjectOfType<UI_Inventory>();
    ASSERT_NE(inventory, nullptr);
    ASSERT_NE(stones[0]->GetComponent<UI_ItemsBunch>(), nullptr);
    // The player may already hold some of either, so the check is on the gain: with 3 stones held
    // before, at least 5 must be held after one pile.
    const int stonesHeld = inventory->CountItem(kStone), mudHeld = inventory->CountItem(kMud);
    inventory->PickupBunch(stones[0]);
    inventory->PickupBunch(mud[0]);
    EXPECT_GE(inventory->CountItem(kStone), stonesHeld + 2);
    EXPECT_GE(inventory->CountItem(kMud), mudHeld + 2);
}

TEST_F(Islands, EveryIslandHasItsNamedPartsTheWalkableGroundIsMeshedAndTheBoatIsMooredAtTheIslandVisited) {
    Arrive(5);
    for (const content::IslandInfo& info : content::IslandTable()) {
        SCOPED_TRACE(info.island);
        GameObject* island = GameObject::Find(info.island);
        ASSERT_NE(island, nullptr);
        // These three names come from the island's table row, so renaming an object in the scene
        // without changing its row fails here.
        for (const char* part : {info.spawn, info.stones, info.mud}) EXPECT_NE(GameObject::Find(part), nullptr) << part;
        EXPECT_GE(GameObject::Find(info.stones)->transform()->childCount(), 6);
        EXPECT_GE(GameObject::Find(info.mud)->transform()->childCount(), 5);
        int patrol = 0, safe = 0;
        // Only direct children are looked at. Without a child named PatrolPoints the count stays 0
        // and the check for at least three points fails; the safe zone must be there exactly once.
        for (int i = 0; i < island->transform()->childCount(); ++i) {
            GameObject* child = island->transform()->GetChild(i)->gameObject();
            if (child->name() == "PatrolPoints") patrol = child->transform()->childCount();
            if (child->GetComponent<SafeZoneNotifier>()) ++safe;
        }
        EXPECT_GE(patrol, 3);
        // Wrapping the name in std::string compares the text; two plain C strings would be
        // compared by address.
        EXPECT_EQ(safe, 1);
        // A creature roams each larger island and hunts the player; the two small ones have none.
        const bool small = std::string(info.island) == "mini1" || std::string(info.island) == "mini2";
        std::vector<SimplePatrolAI*> creatures = island->GetComponentsInChildren<SimplePatrolAI>();
        EXPECT_EQ(creatures.size(), small ? 0u : 1u);
        for (SimplePatrolAI* creature : creatures) {
            // The target must be the object that carries the Unit, so a creature aimed at a child
            // of the player or at nothing fails.
            EXPECT_EQ(creature->target.get(), FindObjectOfType<Unit>()->gameObject());
            EXPECT_GE(creature->points.size(), 3u);
        }
        // The ground under the landing point is on the navigation mesh.
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(GameObject::Find(info.spawn)->transform()->position(), hit, 3.0f));
    }
    EXPECT_TRUE(NavMesh::isBuilt());

    GameObject* boat = GameObject::Find("BoatBackPlot");
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->layer(), EnterPlotScript::kLayer);
    EXPECT_NE(boat->GetComponent<EnterPlotScript>(), nullptr);
    EXPECT_NE(boat->GetComponent<Collider>(), nullptr);
    // The trip was to location 5, whose landing point is the one of the second small island. Half
    // the reach leaves a margin for a player who does not stand exactly on that point.
    const Vector3 landing = GameObject::Find("SpawnPos_miniIsland2")->transform()->position();
    EXPECT_LT(Vec3::Distance(boat->transform()->position(), landing), EnterPlotScript::kReach / 2);
    // Only the presence of these objects is checked, not whether they are shown.
    for (const char* name : {"Joystick", "TravelTimer", "IslandsPanel", "BackLoad"})
        EXPECT_FALSE(Named(name).empty()) << name;
}

TEST_F(Islands, TheOceanOffersTheMarkerAndSevenIslandsWithTheirTripTimesAndTheAmbienceFollowsTheLocation) {
    // No trip is made here, so the travel manager examined below is the one the ocean scene itself
    // brings.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    scene.StepFrames(2);
    BtnIslandController* marker = FindObjectOfType<BtnIslandController>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->gameObject()->layer(), BtnIslandController::kLayer);
    EXPECT_NE(marker->GetComponent<Collider>(), nullptr);
    TravelManager* travel = TravelManager::Instance();
    ASSERT_NE(travel, nullptr);
    EXPECT_NE(travel->TimeTravelCount.get(), nullptr);
    EXPECT_NE(travel->ImageLoadScene.get(), nullptr);
    EXPECT_NE(travel->TravelPanel.get(), nullptr);
    ASSERT_NE(travel->ResPanel.get(), nullptr);
    // The travel manager and the menu must share one panel object; with two, opening one would
    // leave the other's state behind.
    EXPECT_EQ(travel->ResPanel.get(), FindObjectOfType<MenuController>()->GetIslandsPanel());
    // A set ignores the order of the models, and a repeated id adds nothing: seven models with two
    // sharing an id give six entries and fail the comparison below.
    std::set<int> ids;
    for (auto& m : travel->models1) {
        ASSERT_NE(m.get(), nullptr);
        ids.insert(m->id);
        EXPECT_GT(m->totalTime, 0);
        EXPECT_FALSE(m->mainImage.empty());
        // Fatal, since the next line reads entries 0 and 1. Both names must be registered prefabs.
        ASSERT_EQ(m->resources.size(), 2u);
        EXPECT_TRUE(Prefabs::Has(m->resources[0]) && Prefabs::Has(m->resources[1]));
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    ASSERT_TRUE(AmbienceLoader::locationSource);
    // The location is set after the scene was loaded, so getting 4 back shows that the source
    // reads the current location at each call and not a value kept from loading.
    PlayerLocation::Set(4);
    EXPECT_EQ(AmbienceLoader::locationSource(), std::optional<int>(4));

    // The marker opens the choice panel.
    marker->Open();
    EXPECT_TRUE(travel->ResPanel->activeSelf());
}
