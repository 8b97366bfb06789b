// Junctions: the face types and their outward normals, positions, the three forms of Setup and
// the junction layer.
#include <gtest/gtest.h>

#include "tests/building/TestBlocks.h"

using namespace engine;
using namespace test_blocks;

namespace {

// The limit is on the squared distance, so 1e-8 allows points up to 0.0001 apart. That absorbs the
// rounding left by a rotation.
bool Near(const Vector3& a, const Vector3& b) { return Vec3::SqrMagnitude(a - b) < 1e-8f; }

// The numbers matter as well as the names, because the opposite of a face is its value negated:
// Left is -2 and Right is 2. None is 4 and gives -4, which matches no type in the table, so no
// face counts as its opposite.
TEST(JunctionType, OppositeFacesCarryOppositeValues) {
    struct Case {
        EJunctionType type;
        int value;
        EJunctionType opposite;
    };
    const Case cases[] = {
        {EJunctionType::Up, -1, EJunctionType::Bottom},         {EJunctionType::Bottom, 1, EJunctionType::Up},
        {EJunctionType::Left, -2, EJunctionType::Right},        {EJunctionType::Right, 2, EJunctionType::Left},
        {EJunctionType::Upfront, -3, EJunctionType::Backfront}, {EJunctionType::Backfront, 3, EJunctionType::Upfront},
        {EJunctionType::None, 4, static_cast<EJunctionType>(-4)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.type), c.value);
        EXPECT_EQ(Opposite(c.type), c.opposite) << c.value;
    }
    EXPECT_EQ(static_cast<int>(ESpaceType::World), 0);
    EXPECT_EQ(static_cast<int>(ESpaceType::Local), 1);
}

TEST(Junction, NormalFollowsTheJunctionsOwnAxesPerType) {
    testing_support::SceneFixture scene;
    GameObject* block = scene.Create("Block");
    // Turned 90 degrees about y: right becomes -z, forward becomes +x.
    block->transform()->set_eulerAngles({0, 90, 0});
    struct Case {
        EJunctionType type;
        Vector3 normal;
    };
    // With right turned to -z, the Right normal is (0, 0, -1) and Left is its negative, (0, 0, 1).
    // Up and Bottom lie on the turning axis and stay as they were. None shares the normal of Up.
    const Case cases[] = {
        {EJunctionType::Up, {0, 1, 0}},       {EJunctionType::Bottom, {0, -1, 0}},
        {EJunctionType::Left, {0, 0, 1}},     {EJunctionType::Right, {0, 0, -1}},
        {EJunctionType::Upfront, {1, 0, 0}},  {EJunctionType::Backfront, {-1, 0, 0}},
        {EJunctionType::None, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Junction* j = AddJunction(block, c.type, {0, 0, 0});
        EXPECT_TRUE(Near(j->Normal(), c.normal)) << static_cast<int>(c.type);
    }
}

TEST(Junction, PositionsAndSetupMoveAndTypeTheJunction) {
    testing_support::SceneFixture scene;
    SimpleBuildingBlock* block = MakeBlock("Block", {2, 0, 0});
    Junction* j = block->JunctionManager()->junctions[3].get();   // the Right face
    EXPECT_TRUE(Near(j->GetPosition(ESpaceType::World), {2.5f, 0, 0}));
    EXPECT_TRUE(Near(j->GetPosition(ESpaceType::Local), {0.5f, 0, 0}));
    EXPECT_EQ(j->JunctionObject(), static_cast<IJunctionObject*>(block));

    GroundJunctionObject* anchor = MakeAnchor({0, -10, 0});
    // Given only an owner, Setup changes who the junction belongs to and keeps its type, still
    // Right below.
    j->Setup(anchor);
    EXPECT_EQ(j->JunctionObject(), static_cast<IJunctionObject*>(anchor));
    EXPECT_EQ(j->Type(), EJunctionType::Right);
    j->Setup(block, EJunctionType::Upfront);
    EXPECT_EQ(j->Type(), EJunctionType::Upfront);
    // The position passed in is in world space. The block stands at x = 2, so (5, 1, 0) reads back
    // as (3, 1, 0) in local space.
    j->Setup(block, EJunctionType::Bottom, {5, 1, 0});
    EXPECT_EQ(j->Type(), EJunctionType::Bottom);
    EXPECT_TRUE(Near(j->GetPosition(ESpaceType::World), {5, 1, 0}));
    EXPECT_TRUE(Near(j->GetPosition(ESpaceType::Local), {3, 1, 0}));
}

TEST(Junction, PutsItsObjectOnTheJunctionLayerEveryFrame) {
    testing_support::SceneFixture scene;
    SimpleBuildingBlock* block = MakeBlock("Block", {0, 0, 0});
    GameObject* j = block->JunctionManager()->junctions[0]->gameObject();
    scene.StepFrames(1);
    EXPECT_EQ(j->layer(), 12);
    // Overwrites the layer by hand to show that it is set again on every frame and not just once
    // at the start. A layer given to a junction object by other code lasts only until the next
    // frame.
    j->set_layer(0);
    scene.StepFrames(1);
    EXPECT_EQ(j->layer(), 12);
}

}  // namespace
