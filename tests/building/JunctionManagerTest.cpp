// The junction manager: collecting the junctions, the closest searches with their ties, the
// choice of the junction to snap with, and linking with neighbours and ground anchors.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "tests/building/TestBlocks.h"

using namespace engine;
using namespace test_blocks;

namespace {

// Compares by address, so it gives the place of j itself in the list and not of an equal junction.
// A junction of another block gives -1. The searches return pointers, and turning them into
// indexes lets a failing check print which face was chosen.
int IndexOf(const JunctionManager* m, const Junction* j) {
    for (size_t i = 0; i < m->junctions.size(); ++i)
        if (m->junctions[i].get() == j) return static_cast<int>(i);
    return -1;
}

TEST(JunctionManager, CollectsTheJunctionsInHierarchyOrderAndOwnsThem) {
    testing_support::SceneFixture scene;
    SimpleBuildingBlock* block = MakeBlock("Block", {0, 0, 0});
    const JunctionManager* m = block->JunctionManager();
    ASSERT_EQ(m->Junctions().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(m->junctions[i]->Type(), CubeFaces()[i].type);
        // The cast picks the interface base of the block, the same pointer type that
        // JunctionObject() returns, so the check compares identity: every junction names the block
        // that holds it as its owner.
        EXPECT_EQ(m->junctions[i]->JunctionObject(), static_cast<IJunctionObject*>(block));
    }
    EXPECT_EQ(m->JunctionObject(), static_cast<IJunctionObject*>(block));
    EXPECT_EQ(m->Selected(), m->junctions[0].get());
}

TEST(JunctionManager, ABlockWithoutJunctionsSaysSoAndFindsNothing) {
    testing_support::SceneFixture scene;
    // The capture has to exist before the block is made, because the message is expected during
    // MakeBlock, before any search is called.
    LogCapture log;
    SimpleBuildingBlock* block = MakeBlock("Bare", {0, 0, 0}, {});
    EXPECT_TRUE(log.Contains("Junction not found on junction object!"));
    JunctionManager* m = block->JunctionManager();
    SimpleBuildingBlock* other = MakeBlock("Other", {3, 0, 0});
    // Starts as a real junction, so the null check after the failed search proves that
    // TryGetClosest clears its out parameter and does not leave the old value there.
    Junction* found = other->JunctionManager()->junctions[0].get();
    EXPECT_EQ(m->GetClosest(Vector3(0, 0, 0)), nullptr);
    EXPECT_EQ(m->GetClosestUnattached(Vector3(0, 0, 0)), nullptr);
    EXPECT_FALSE(m->TryGetClosest(Vector3(0, 0, 0), found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(m->GetClosestId(other->JunctionManager()->junctions[0].get()), -1);
    EXPECT_EQ(m->Selected(), nullptr);
}

TEST(JunctionManager, SelectNextWrapsAfterTheLastJunction) {
    testing_support::SceneFixture scene;
    JunctionManager* m = MakeBlock("Block", {0, 0, 0})->JunctionManager();
    // The selection starts at index 0, so five steps visit 1 to 5. The sixth step, below the loop,
    // has to come back to 0 and not reach 6, which would be past the end of the list.
    for (int i = 1; i < 6; ++i) {
        m->SelectNext();
        EXPECT_EQ(m->selected, i);
    }
    m->SelectNext();
    EXPECT_EQ(m->selected, 0);
}

// The platform stands at the origin; the target junction belongs to a block further off.
TEST(JunctionManager, ClosestIdPrefersTheNearestOppositeFaceElseTheNearestOfAll) {
    testing_support::SceneFixture scene;
    JunctionManager* platform = MakeBlock("Platform", {0, 0, 0})->JunctionManager();
    struct Case {
        const char* what;
        EJunctionType targetType;
        Vector3 targetAt;
        int expected;
    };
    // Distances for the first case, with faces 0.5 from the centre: the target at (-0.7, 0.1, 0)
    // is about 0.22 from Left and about 0.92 from Bottom, yet Bottom is expected because it
    // opposes Up. In the third case Up is 1.5 away and Backfront (index 5) about 2.06, and again
    // the opposite face wins.
    const Case cases[] = {
        // The Left face (index 2) is nearest, but an Up target takes the Bottom face (index 1).
        {"Up target near the left face", EJunctionType::Up, {-0.7f, 0.1f, 0}, 1},
        {"Right target near the bottom", EJunctionType::Right, {0, -0.7f, 0}, 2},
        {"Upfront target above", EJunctionType::Upfront, {0, 2, 0}, 5},
        // Nothing opposes None: the nearest face of any type.
        {"None target near the front", EJunctionType::None, {0, 0, 0.8f}, 4},
        {"None target near the right", EJunctionType::None, {0.9f, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        GameObject* holder = scene.Create("Target");
        Junction* target = AddJunction(holder, c.targetType, c.targetAt, false);
        EXPECT_EQ(platform->GetClosestId(target), c.expected) << c.what;
        // The platform is shared by all the cases, so selected still holds the previous result
        // here. No two cases in a row expect the same index, so a call that left the selection
        // alone would fail.
        platform->SelectClosest(target);
        EXPECT_EQ(platform->selected, c.expected) << c.what;
    }
}

TEST(JunctionManager, TiesGoToTheEarlierJunctionInEverySearch) {
    testing_support::SceneFixture scene;
    JunctionManager* m = MakeBlock("Block", {0, 0, 0})->JunctionManager();
    const Vector3 centre(0, 0, 0);   // every face is 0.5 away
    EXPECT_EQ(IndexOf(m, m->GetClosest(centre)), 0);
    EXPECT_EQ(IndexOf(m, m->GetClosestUnattached(centre)), 0);
    GameObject* holder = scene.Create("Target");
    // A None target has no opposite face, so the id search falls back to plain distance and meets
    // the same six-way tie as the two searches above.
    EXPECT_EQ(m->GetClosestId(AddJunction(holder, EJunctionType::None, centre, false)), 0);
    // Equidistant from Up (0) and Right (3): Up comes first.
    EXPECT_EQ(IndexOf(m, m->GetClosest(Vector3(0.5f, 0.5f, 0))), 0);
    // Attached is set by hand and on this side only, which is enough to take Up out of the
    // unattached search. Of the two faces 0.5 away from (0.5, 0.5, 0), Right (3) is then the one
    // left.
    m->junctions[0]->Attached = m->junctions[5].get();
    EXPECT_EQ(IndexOf(m, m->GetClosestUnattached(Vector3(0.5f, 0.5f, 0))), 3);
    Junction* result = nullptr;
    EXPECT_TRUE(m->TryGetClosestUnattached(Vector3(0.5f, 0.5f, 0), result));
    EXPECT_EQ(IndexOf(m, result), 3);
}

TEST(JunctionManager, ClosestUnattachedIsNoneOnceEveryJunctionIsAttached) {
    testing_support::SceneFixture scene;
    JunctionManager* m = MakeBlock("Block", {0, 0, 0})->JunctionManager();
    JunctionManager* other = MakeBlock("Other", {10, 0, 0})->JunctionManager();
    // The blocks stand 10 apart and never touch; the links are written straight into the fields.
    // Only the side of m is set, since the search under test looks at the junctions of m.
    for (size_t i = 0; i < 6; ++i) m->junctions[i]->Attached = other->junctions[i].get();
    EXPECT_EQ(m->GetClosestUnattached(Vector3(0, 0, 0)), nullptr);
    // Preset to a junction, so that the null afterwards must have come from the failed call.
    Junction* result = other->junctions[0].get();
    EXPECT_FALSE(m->TryGetClosestUnattached(other->junctions[0].get(), result));
    EXPECT_EQ(result, nullptr);
    // GetClosest takes no account of links: with all six faces attached it still finds one.
    // Callers that need a free face have to use the unattached search.
    EXPECT_NE(m->GetClosest(Vector3(0, 0, 0)), nullptr);
}

TEST(JunctionManager, AttachLinksBothWaysAndListsEachNeighbourOncePerLink) {
    testing_support::SceneFixture scene;
    // Centres one unit apart make faces meet: the Right face of this block lies at -1 + 0.5 =
    // -0.5, exactly where the Left face of the middle block is. The same holds at +0.5 on the
    // other side.
    SimpleBuildingBlock* left = MakeBlock("Left", {-1, 0, 0});
    SimpleBuildingBlock* right = MakeBlock("Right", {1, 0, 0});
    SimpleBuildingBlock* middle = MakeBlock("Middle", {0, 0, 0});
    std::vector<IJunctionObject*> neighbours = middle->JunctionManager()->AttachThis();
    ASSERT_EQ(neighbours.size(), 2u);
    EXPECT_EQ(neighbours[0], static_cast<IJunctionObject*>(left));    // the Left face comes first
    EXPECT_EQ(neighbours[1], static_cast<IJunctionObject*>(right));
    Junction* mine = middle->JunctionManager()->junctions[3].get();
    Junction* theirs = right->JunctionManager()->junctions[2].get();
    EXPECT_EQ(mine->AttachedJunction(), theirs);
    EXPECT_EQ(theirs->AttachedJunction(), mine);
    // The question is put to the neighbour: is one of its own junctions linked to the one given?
    // The Right face of the middle block is; its Left face, asked next, is linked to the other
    // neighbour and so gives false.
    EXPECT_TRUE(right->JunctionManager()->IsConnectedTo(mine));
    EXPECT_FALSE(right->JunctionManager()->IsConnectedTo(middle->JunctionManager()->junctions[2].get()));

    // Detaching has to clear both ends of every link. If the far ends were left set, the
    // neighbours would go on pointing at a block that had let go of them.
    middle->JunctionManager()->DetachThis();
    EXPECT_FALSE(mine->IsAttached());
    EXPECT_FALSE(theirs->IsAttached());
    EXPECT_FALSE(left->JunctionManager()->junctions[3]->IsAttached());
}

TEST(JunctionManager, ANeighbourTouchedThroughTwoJunctionsIsListedTwice) {
    testing_support::SceneFixture scene;
    // A wide neighbour with two left faces against two right faces of the placed block.
    const std::vector<Face> twoRight = {{EJunctionType::Right, {0.5f, 0, -0.25f}}, {EJunctionType::Right, {0.5f, 0, 0.25f}}};
    // Both pairs meet at x = 0.5, since 0 + 0.5 equals 1 - 0.5, one at z = -0.25 and one at z =
    // 0.25. That makes two links to a single block.
    const std::vector<Face> twoLeft = {{EJunctionType::Left, {-0.5f, 0, -0.25f}}, {EJunctionType::Left, {-0.5f, 0, 0.25f}}};
    SimpleBuildingBlock* wide = MakeBlock("Wide", {1, 0, 0}, twoLeft);
    SimpleBuildingBlock* placed = MakeBlock("Placed", {0, 0, 0}, twoRight);
    std::vector<IJunctionObject*> neighbours = placed->JunctionManager()->AttachThis();
    // The list has one entry per link, not per block, so code that wants distinct neighbours must
    // drop the repeats itself.
    EXPECT_EQ(neighbours, (std::vector<IJunctionObject*>{wide, wide}));
}

TEST(JunctionManager, ABlockOnAGroundAnchorOnlyHasNoNeighboursAndIsGrounded) {
    testing_support::SceneFixture scene;
    MakeAnchor({0, -0.5f, 0}, true);
    SimpleBuildingBlock* block = MakeBlock("Block", {0, 0, 0});
    // Standing at the anchor is not enough: the block counts as grounded only after AttachThis has
    // made the link.
    EXPECT_FALSE(block->IsGrounded());
    // The anchor sits at (0, -0.5, 0), right on the Bottom face, and does get linked, but it is
    // left out of the returned list. An empty result therefore does not mean that nothing was
    // attached.
    EXPECT_TRUE(block->JunctionManager()->AttachThis().empty());
    EXPECT_TRUE(block->IsGrounded());
    EXPECT_TRUE(block->JunctionManager()->junctions[1]->IsAttached());   // the Bottom face
}

TEST(JunctionManager, AttachSeesABlockMovedInTheSameFrame) {
    testing_support::SceneFixture scene;
    scene.StepFrames(1);
    SimpleBuildingBlock* first = MakeBlock("First", {50, 0, 0});
    first->transform()->set_position({0, 0, 0});   // made elsewhere, moved into place this frame
    SimpleBuildingBlock* second = MakeBlock("Second", {1, 0, 0});
    // No frame runs between the move and this call, so the search must use the new position of the
    // first block. Its Right face is then at 0.5, where the Left face of the second block is; at
    // its old place, 50 units off, nothing would meet.
    EXPECT_EQ(second->JunctionManager()->AttachThis(), (std::vector<IJunctionObject*>{first}));
}

}  // namespace
