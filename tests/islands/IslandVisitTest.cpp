// Arriving on an island, the points drawn for its deposits, and leaving by the boat landing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Prefab.h"
#include "islands/EnterPlotScript.h"
#include "islands/PointDraw.h"
#include "islands/RISpawnManager.h"
#include "tests/islands/TravelFixture.h"

using namespace engine;
using travel_testing::TravelFixture;

namespace {

// A holder with `count` points in a row under `parent`.
GameObject* Holder(TravelFixture& scene, const std::string& name, Transform* parent, int count, float z) {
    // The points are laid out one unit apart along x at the given z. The holder itself stays at
    // the parent's origin, so z alone separates the stone row from the mud row.
    GameObject* holder = scene.Create(name, parent);
    for (int i = 0; i < count; ++i)
        scene.Create(name + "_" + std::to_string(i), holder->transform())->transform()->set_localPosition({float(i), 0, z});
    return holder;
}

// The seven islands of the island scene, each with its landing point and point holders, the
// stone and mud templates, the player and the island scene's component; a travel manager that
// went to island `location`, asking for the given counts.
struct Visit {
    TravelManager* travel = nullptr;
    ModelResIslands* island = nullptr;
    GameObject* player = nullptr;
};

Visit Arrive(TravelFixture& scene, int location, int stonePoints, int mudPoints, int stones, int mud) {
    Prefabs::Register("Stone", [] { return GameObject::Create("Stone"); });
    Prefabs::Register("Mud", [] { return GameObject::Create("Mud"); });
    Visit v;
    MainIslandModel* model = scene.Island(location, 0);
    model->resources = {"Stone", "Mud"};
    // Runs parallel to "resources": the first count belongs to "Stone", the second to "Mud".
    model->countRes = {stones, mud};
    v.player = scene.Player();
    v.travel = scene.Create("Travel")->AddComponent<TravelManager>();
    v.travel->location = location;
    v.travel->IDButton = location;
    v.travel->model = model;
    GameObject* root = scene.Create("IslandScene");
    // Kept inactive until the island references are filled in. Otherwise the component would wake
    // on an empty table.
    root->SetActive(false);
    auto* island = root->AddComponent<ModelResIslands>();
    for (int i = 0; i < ModelResIslands::kIslands; ++i) {
        GameObject* ground = scene.Create("Island_" + std::to_string(i + 1));
        // Islands stand 100 units apart while the longest row here has 12 points, so a world
        // position belongs to one island only.
        ground->transform()->set_position({100.0f * float(i), 0, 0});
        GameObject* landing = scene.Create("SpawnPos", ground->transform());
        // Away from the island's origin, so a player merely parented to the island cannot pass for
        // one put on the landing point.
        landing->transform()->set_localPosition({3, 1.5f, -4});
        // Entry i belongs to island i + 1, so location 3 is found at index 2. Stones lie at z 2
        // and mud at z -2, which makes a deposit on the wrong holder show up.
        island->islandsRefs[size_t(i)] = {ground, landing,
                                          Holder(scene, "Stones" + std::to_string(i + 1), ground->transform(), stonePoints, 2),
                                          Holder(scene, "Mud" + std::to_string(i + 1), ground->transform(), mudPoints, -2)};
    }
    root->SetActive(true);
    // One frame for the island scene to place the player and its deposits before a test looks at
    // them.
    scene.StepFrames(1);
    v.island = island;
    return v;
}

// Finds instances by the "(Clone)" suffix that instantiating adds to the template's name, so the
// templates themselves are not counted.
std::vector<GameObject*> Spawned(const char* name) {
    std::vector<GameObject*> out;
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject()->name() == std::string(name) + "(Clone)") out.push_back(t->gameObject());
    return out;
}

}  // namespace

TEST(IslandVisit, ThePlayerLandsOnTheChosenIslandAndItsDepositsLieOnItsOwnPoints) {
    TravelFixture scene;
    // Fewer deposits than points are asked for, 4 on 6 and 2 on 5, so the counts below come from
    // the request and not from the size of the holders.
    Visit v = Arrive(scene, 3, 6, 5, 4, 2);
    const auto& refs = v.island->islandsRefs[2];

    EXPECT_EQ(v.player->transform()->parent(), refs.island->transform());
    // Both hang under the same island, so equal local positions mean the same place.
    EXPECT_EQ(v.player->transform()->localPosition(), refs.spawnPos->transform()->localPosition());
    EXPECT_EQ(v.travel->Player.get(), v.player);
    std::vector<GameObject*> stones = Spawned("Stone"), mud = Spawned("Mud");
    ASSERT_EQ(stones.size(), 4u);
    ASSERT_EQ(mud.size(), 2u);
    // Compares world positions with a small tolerance, since deposits need not be children of the
    // point they lie on.
    auto onHolder = [](GameObject* deposit, GameObject* holder) {
        Transform* h = holder->transform();
        for (int i = 0; i < h->childCount(); ++i)
            if (Vec3::Distance(h->GetChild(i)->position(), deposit->transform()->position()) < 1e-4f) return true;
        return false;
    };
    for (GameObject* s : stones) EXPECT_TRUE(onHolder(s, refs.stones.get()));
    for (GameObject* m : mud) EXPECT_TRUE(onHolder(m, refs.mud.get()));
    // Euler angles are read back between 0 and 360, so 315 stands for a tilt of -45 degrees about
    // x.
    Vector3 tilt = stones[0]->transform()->eulerAngles();
    EXPECT_NEAR(tilt.x, 315.0f, 0.01f);
}

TEST(IslandVisit, AnUnknownLocationLeavesThePlayerWhereTheSceneStoodThem) {
    TravelFixture scene;
    // Location 9 is beyond the seven islands. One stone and three points were requested, yet
    // nothing may be spawned and the player keeps no parent.
    Visit v = Arrive(scene, 9, 3, 3, 1, 1);
    EXPECT_EQ(v.player->transform()->parent(), nullptr);
    EXPECT_TRUE(Spawned("Stone").empty());
}

// Every candidate can be drawn, none twice, and asking for more than there are gives one per
// point instead of drawing forever.
TEST(IslandVisit, PointsAreDrawnWithoutReplacementAndTheCountIsCappedAtTheFreePoints) {
    struct Case {
        int candidates, wanted;
    };
    // The expected number is the smaller of the two: {4, 9} gives 4, {12, 7} gives 7 and {0, 2}
    // gives none. {4, 9} and {0, 2} are the rows that would never end if the draw kept looking for
    // a free point.
    for (Case c : {Case{4, 3}, Case{4, 4}, Case{4, 9}, Case{1, 1}, Case{2, 1}, Case{0, 2}, Case{12, 7}}) {
        SCOPED_TRACE(std::to_string(c.candidates) + " candidates, " + std::to_string(c.wanted) + " wanted");
        TravelFixture scene;
        // No mud is requested, so Collector holds stone points alone and can be compared with the
        // stone count.
        Visit v = Arrive(scene, 1, c.candidates, 0, c.wanted, 0);
        const size_t expected = size_t(std::min(c.candidates, c.wanted));
        EXPECT_EQ(Spawned("Stone").size(), expected);
        std::set<GameObject*> distinct;
        for (auto& p : v.island->Collector) distinct.insert(p.get());
        // The set drops repeats. If it is as large as Collector itself, no point was drawn twice.
        EXPECT_EQ(distinct.size(), expected);
        EXPECT_EQ(v.island->Collector.size(), expected);
    }
}

TEST(IslandVisit, TheLastCandidateIsDrawnToo) {
    TravelFixture scene;
    islands::Points candidates;
    for (int i = 0; i < 3; ++i) candidates.emplace_back(scene.Create("P" + std::to_string(i)));
    std::set<GameObject*> firstDraws;
    // Each round starts with an empty taken list, so it is always a first draw from all three
    // points. With an even draw, the chance of missing the last one 60 times is (2/3)^60, about 3
    // in 100 billion.
    for (int round = 0; round < 60; ++round) {
        islands::Points taken;
        firstDraws.insert(islands::DrawFreePoint(candidates, taken));
    }
    EXPECT_EQ(firstDraws.count(candidates.back().get()), 1u);
    // With every candidate taken, the draw returns null and leaves the taken list at its old
    // length.
    islands::Points taken = candidates;
    EXPECT_EQ(islands::DrawFreePoint(candidates, taken), nullptr);
    EXPECT_EQ(taken.size(), 3u);
}

TEST(IslandVisit, TheSpawnManagerDrawsFromTheChosenIslandsPointsOnly) {
    TravelFixture scene;
    MainIslandModel* other = scene.Island(1, 0);
    MainIslandModel* chosen = scene.Island(5, 0);
    // The first letter of the name marks the island a point belongs to, which the last loop relies
    // on.
    for (int i = 0; i < 3; ++i) {
        other->spawnPoints.emplace_back(scene.Create("O" + std::to_string(i)));
        chosen->spawnPoints.emplace_back(scene.Create("C" + std::to_string(i)));
    }
    // Set before the spawner is added, because the spawner has already chosen its model when
    // AddComponent returns.
    scene.Create("Travel")->AddComponent<TravelManager>()->IDButton = 5;
    auto* spawner = scene.Create("Spawner")->AddComponent<RISpawnManager>();
    ASSERT_EQ(spawner->model.get(), chosen);
    std::set<GameObject*> drawn;
    // One call more than there are points. A null result is left out of the set, so the count
    // stays at three.
    for (int i = 0; i < 4; ++i)
        if (GameObject* p = spawner->ChangePoint(nullptr)) drawn.insert(p);
    EXPECT_EQ(drawn.size(), 3u);
    for (GameObject* p : drawn) EXPECT_EQ(p->name()[0], 'C');
}

TEST(IslandVisit, LeavingPutsTheRaftBackAsTheLocationBeforeTheVoyageAndLoadsTheOceanFiveSecondsLater) {
    TravelFixture scene;
    Visit v = Arrive(scene, 2, 3, 3, 1, 1);
    // The current location and the saved record both start at 2, so the checks below show that
    // leaving changes each of them.
    PlayerLocation::Set(2);
    PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    stats.location = 2;
    FileManager::SavePlayerStats(stats);
    // Neither object is handed to the landing by reference, yet leaving must put the player under
    // the boat and switch the joystick off.
    GameObject* boat = scene.Create("BoatBackPlot");
    GameObject* joystick = scene.Create("Joystick");
    auto* landing = scene.Create("Landing")->AddComponent<EnterPlotScript>();
    scene.StepFrames(1);

    landing->EnterPlot();
    landing->EnterPlot();   // a second tap during the wait changes nothing
    // Brackets the moment of leaving: nothing has changed 2.6 seconds after the first tap, and
    // everything has at 2.8.
    scene.StepSeconds(2.6);
    EXPECT_EQ(PlayerLocation::Current(), 2);
    scene.StepSeconds(0.2);
    EXPECT_EQ(PlayerLocation::Current(), PlayerLocation::Raft);
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile().location, PlayerLocation::Raft);
    EXPECT_EQ(v.travel->location, PlayerLocation::Raft);
    EXPECT_EQ(v.player->transform()->parent(), boat->transform());
    EXPECT_FALSE(joystick->activeSelf());
    EXPECT_TRUE(v.travel->isSweem);
    EXPECT_EQ(v.travel->model->totalTime, 5);   // the next trip there is short
    // About 7.3 seconds after the tap, still short of five seconds from the change of location.
    // The next step goes to 8.3 and past it.
    scene.StepSeconds(4.5);
    EXPECT_FALSE(TravelFixture::Loaded("Ocean"));
    scene.StepSeconds(1.0);
    EXPECT_TRUE(TravelFixture::Loaded("Ocean"));
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), TravelManager::kOceanScene);
}

TEST(IslandVisit, ARecordWithNoQuestStartedLeavesStraightForTheOceanWithQuestOne) {
    TravelFixture scene;
    PlayerStats stats;
    // Saved before arriving, so the record is already in place when the landing is used.
    stats.quest = 0;
    FileManager::SavePlayerStats(stats);
    Arrive(scene, 2, 3, 3, 1, 1);
    auto* landing = scene.Create("Landing")->AddComponent<EnterPlotScript>();
    landing->EnterPlot();
    // The same 2.8 seconds that only change the location in the test above already load the ocean
    // here: the further five-second wait is skipped. No boat or joystick is set up for this path.
    scene.StepSeconds(2.8);
    EXPECT_TRUE(TravelFixture::Loaded("Ocean"));
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile().quest, 1);
}
