// The cell map of static builds: the grid of ground anchors, the map's cells and bounds, the
// convertor's rounding and bounds, and builds that register, take damage and go.
#include <cmath>

#include <gtest/gtest.h>

#include "building/construction/Build.h"
#include "building/construction/GameMap.h"
#include "building/construction/GameMapPositionConvertor.h"
#include "building/construction/SimpleGrid.h"
#include "engine/Engine.h"
#include "tests/support/SceneFixture.h"

using engine::Vector3;

namespace {

// A cell size of zero would make the remainder not a number, so both the starting value and the
// finiteness of a computed cell are checked.
TEST(GridSimpleGrid, CellSizeStartsAtAFifthOfAMetreSoCellsAreFiniteBeforeAnyEquipment) {
    EXPECT_FLOAT_EQ(SimpleGrid::CellSize, 0.2f);
    const Vector3 cell = SimpleGrid::GetCell({0.33f, 1.5f, -0.47f});
    EXPECT_TRUE(std::isfinite(cell.x) && std::isfinite(cell.z));
}

TEST(GridSimpleGrid, PointsGoToTheCentreOfTheirCellInXAndZAndKeepTheirHeight) {
    struct Case {
        Vector3 point, cell;
    };
    const Case cases[] = {
        {{0.33f, 1.5f, 0.47f}, {0.3f, 1.5f, 0.5f}},
        {{-0.33f, 0.0f, -0.47f}, {-0.3f, 0.0f, -0.5f}},   // fmod keeps the sign: centres mirror
        {{0.0f, 2.0f, 0.0f}, {0.1f, 2.0f, 0.1f}},          // zero counts as positive
        {{1.05f, -3.0f, -0.05f}, {1.1f, -3.0f, -0.1f}},
    };
    for (const Case& c : cases) {
        const Vector3 got = SimpleGrid::GetCell(c.point);
        EXPECT_NEAR(got.x, c.cell.x, 1e-5f) << c.point.x;
        EXPECT_FLOAT_EQ(got.y, c.cell.y);
        EXPECT_NEAR(got.z, c.cell.z, 1e-5f) << c.point.z;
    }
}

// 200 - 256 gives -56 and -129 + 256 gives 127. A wrapped value can name a real cell, as -56 does
// on the default map, so a range check has to look at the wide value before Create narrows it.
TEST(GridTablePosition, KeepsTheLowEightBitsOfEachValueAsASignedByte) {
    const TablePosition p = TablePosition::Create(200, -129, 3);
    EXPECT_EQ(p.X, -56);
    EXPECT_EQ(p.Z, 127);
    EXPECT_EQ(p.L, 3);
}

class GridMapScene : public ::testing::Test {
protected:
    testing_support::SceneFixture scene;
    engine::GameObject* mapObject = nullptr;
    GameMap* map = nullptr;
    GameMapPositionConvertor* convertor = nullptr;

    // The map's object stands at `origin`; the convertor comes before the map, as designers
    // may order them either way.
    void MakeMap(const Vector3& origin, int levels = 10) {
        mapObject = scene.Create("GameMap");
        mapObject->transform()->set_position(origin);
        // The object stays inactive while it is assembled, so the map starts with _startLevelCount
        // already set and with the convertor in front of it.
        mapObject->SetActive(false);
        convertor = mapObject->AddComponent<GameMapPositionConvertor>();
        map = mapObject->AddComponent<GameMap>();
        map->_startLevelCount = levels;
        mapObject->SetActive(true);
    }
    // Only creates the build and sets its state; a static build registers itself once the test
    // steps a frame. Until then a test can call SetBuild itself and see that call's own result.
    Build* MakeBuild(const Vector3& at, BuildState state = BuildState::StaticBuild) {
        engine::GameObject* go = scene.Create("Build");
        go->transform()->set_position(at);
        auto* build = go->AddComponent<Build>();
        build->_state = state;
        return build;
    }
};

// Indices run from -100 to 100 in x and z and from 0 to 9 in level, so 100 and 9 are the last
// valid values. GetObject answers Empty both for a free cell and for one outside the map;
// CanSetObject is what tells the two apart.
TEST_F(GridMapScene, TheDefaultMapHolds201By201By10CellsAndNothingOutsideThem) {
    MakeMap({0, 0, 0});
    EXPECT_EQ(GameMap::GetInstance(), map);
    EXPECT_EQ(map->CellCount(), 201 * 201 * 10);
    struct Case {
        int x, z, l;
        bool cell;
    };
    const Case cases[] = {{0, 0, 0, true},       {100, -100, 9, true}, {-100, 100, 0, true}, {101, 0, 0, false},
                          {0, -101, 0, false},   {0, 0, 10, false},    {0, 0, -1, false}};
    for (const Case& c : cases) {
        const TablePosition p = TablePosition::Create(c.x, c.z, c.l);
        EXPECT_EQ(map->CanSetObject(p), c.cell) << c.x << "," << c.z << "," << c.l;
        EXPECT_EQ(map->GetObject(p), GameMap::Empty);
    }
}

TEST_F(GridMapScene, ACellTakesOneObjectUntilItIsDestroyedThroughTheMap) {
    MakeMap({0, 0, 0});
    engine::GameObject* a = scene.Create("A");
    engine::GameObject* b = scene.Create("B");
    const TablePosition p = TablePosition::Create(3, -4, 1);
    EXPECT_TRUE(map->SetObject(a, p));
    EXPECT_FALSE(map->SetObject(b, p));
    EXPECT_FALSE(map->CanSetObject(p));
    EXPECT_EQ(map->GetObject(p), a);
    // Level 12 is refused because the map has ten levels, not because the cell is taken.
    EXPECT_FALSE(map->SetObject(b, TablePosition::Create(0, 0, 12)));

    engine::Ref<engine::GameObject> occupant(a);
    // The cell is free as soon as the call returns, while the object itself is checked only after
    // a frame. A second call finds nothing to destroy and returns false.
    EXPECT_TRUE(map->TryDestroyObject(p));
    EXPECT_TRUE(map->CanSetObject(p));
    EXPECT_FALSE(map->TryDestroyObject(p));
    scene.StepFrames(1);
    EXPECT_FALSE(occupant);
}

// The origin is subtracted first, then each axis is rounded: 2.5 goes to 2, 3.5 to 4, -2.5 to -2
// and -0.5 to 0. The height becomes the level, so a relative point (3.5, 1.5, 0) is x 4, z 0,
// level 2.
TEST_F(GridMapScene, CellsRoundHalvesToTheEvenNeighbourFromTheConvertorsOrigin) {
    MakeMap({10, 1, -4});
    struct Case {
        Vector3 relative;
        int x, z, l;
    };
    const Case cases[] = {{{2.5f, 0, -0.5f}, 2, 0, 0}, {{3.5f, 1.5f, 0}, 4, 0, 2}, {{-2.5f, 0.4f, 2.6f}, -2, 3, 0}};
    for (const Case& c : cases) {
        const TablePosition p = convertor->CellOf(Vector3(10, 1, -4) + c.relative);
        EXPECT_EQ(p, TablePosition::Create(c.x, c.z, c.l)) << c.relative.x;
    }
}

// The offset (2.5, 0, -0.5) rounds to cell (2, 0, 0), so the build ends at world (12, 1, -4). The
// origin has to be added back after rounding, or the build would land near the world's zero.
TEST_F(GridMapScene, AStaticBuildRegistersInItsCellAndMovesToThatCellsCentreAroundTheOrigin) {
    const Vector3 origin(10, 1, -4);
    MakeMap(origin);
    Build* build = MakeBuild(origin + Vector3(2.5f, 0, -0.5f));
    scene.StepFrames(1);
    EXPECT_EQ(map->GetObject(TablePosition::Create(2, 0, 0)), build->gameObject());
    const Vector3 at = build->transform()->position();
    EXPECT_TRUE(engine::Vec3::Equal(at, origin + Vector3(2, 0, 0))) << at.x << "," << at.y << "," << at.z;
}

TEST_F(GridMapScene, BuildsOutsideTheBoundsOrOnATakenCellStayUnregisteredWhereTheyWere) {
    MakeMap({0, 0, 0});
    struct Case {
        Vector3 at;
    };
    // The bounds apply to the unrounded point: a height of -0.1 would round to level 0 but is
    // still refused. The x of 120 passes the bounds and fails later, at the map, whose last index
    // is 100.
    const Case cases[] = {{{127.6f, 0, 0}}, {{-128.5f, 0, 0}}, {{0, -0.1f, 0}}, {{0, 64.5f, 0}}, {{0, 0, 127.5f}},
                          {{120, 0, 0}}};   // inside the bounds, outside the map
    for (const Case& c : cases) {
        Build* build = MakeBuild(c.at);
        EXPECT_FALSE(GameMapPositionConvertor::GetInstance()->SetBuild(c.at, build)) << c.at.x << "," << c.at.y;
        EXPECT_TRUE(engine::Vec3::Equal(build->transform()->position(), c.at));
    }
    // 1.2 and 0.9 both round to 1, and the height 0.2 rounds to level 0, so the two builds compete
    // for one cell. The first keeps it, and the second must not be moved to the centre.
    Build* first = MakeBuild({1.2f, 0, 0});
    Build* second = MakeBuild({0.9f, 0.2f, 0});
    scene.StepFrames(1);
    EXPECT_EQ(map->GetObject(TablePosition::Create(1, 0, 0)), first->gameObject());
    EXPECT_TRUE(engine::Vec3::Equal(second->transform()->position(), {0.9f, 0.2f, 0}));
}

TEST_F(GridMapScene, AHighBuildRegistersOnlyWhenTheMapHasItsLevelAndNeverAbove64) {
    MakeMap({0, 0, 0}, 10);
    // 63.8 rounds to level 64, far above the ten levels of this map, so neither the build's own
    // registration nor the direct call succeeds.
    Build* high = MakeBuild({0, 63.8f, 0});
    scene.StepFrames(1);
    EXPECT_EQ(map->GetObject(TablePosition::Create(0, 0, 64)), nullptr);
    EXPECT_FALSE(convertor->SetBuild({0, 63.8f, 0}, high));

    // With 65 levels the top index is 64. The new count counts for the next SetBuild without the
    // map being made again.
    map->_startLevelCount = 65;
    // The height bound is on the point itself, before rounding: 64.2 is out at any map size.
    EXPECT_FALSE(convertor->SetBuild({0, 64.2f, 0}, high));
    EXPECT_TRUE(convertor->SetBuild({0, 63.8f, 0}, high));
    EXPECT_EQ(map->GetObject(TablePosition::Create(0, 0, 64)), high->gameObject());
}

TEST_F(GridMapScene, DamageWearsAStaticBuildDownAndDestroysItThroughItsCell) {
    MakeMap({0, 0, 0});
    Build* build = MakeBuild({2, 0, 3});
    scene.StepFrames(1);
    // The handle turns false once the build is destroyed, which the raw pointer cannot show.
    engine::Ref<Build> handle(build);
    build->Damage(40);
    EXPECT_FLOAT_EQ(build->CurrentHp(), 60);
    scene.StepFrames(1);
    ASSERT_TRUE(handle);
    // The build starts with 100 points, so 40 leaves 60 and a further 60 brings it to exactly
    // zero, which is enough to destroy it. Its cell must come free as well; otherwise nothing
    // could be built there again.
    build->Damage(60);
    scene.StepFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(map->CanSetObject(TablePosition::Create(2, 3, 0)));
}

TEST_F(GridMapScene, ADynamicBuildIsNeverRegisteredAndOutlivesItsDamage) {
    MakeMap({0, 0, 0});
    Build* build = MakeBuild({2, 0, 3}, BuildState::DynamicBuild);
    scene.StepFrames(1);
    EXPECT_TRUE(map->CanSetObject(TablePosition::Create(2, 3, 0)));
    engine::Ref<Build> handle(build);
    // 150 is more than the 100 points that a static build starts with, yet this one, which has no
    // cell, stays.
    build->Damage(150);
    scene.StepFrames(1);
    EXPECT_TRUE(handle);
}

}  // namespace
