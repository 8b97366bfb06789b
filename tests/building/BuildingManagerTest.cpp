// The building manager: placing links a block and merges what it touches, removing splits a
// building into the groups still connected, and a group that rests on nothing falls and goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "tests/building/TestBlocks.h"

using namespace engine;
using namespace test_blocks;

namespace {

// Only addresses are compared, so a building that has left the list but still exists until the end
// of the frame can be asked about too.
bool Listed(const BuildingManager* m, const BuildingController* b) {
    const auto& list = m->GetBuildings();
    return std::any_of(list.begin(), list.end(), [&](const Ref<BuildingController>& r) { return r.get() == b; });
}

// An anchor grounds the block but is not a building, so touching one gives nothing to join. Both
// passes must therefore end with one new building, and only IsGrounded differs between them.
TEST(BuildingManagerPlacement, ABlockTouchingNothingOrOnlyAnAnchorStartsABuildingOfItsOwn) {
    for (bool onAnchor : {false, true}) {
        BuildingScene scene;
        if (onAnchor) MakeAnchor({0, -0.5f, 0});
        SimpleBuildingBlock* block = scene.PlaceNew("Block", {0, 0, 0});
        // Has to stop the test on failure, because the next line takes element 0 of the list.
        ASSERT_EQ(scene.BuildingCount(), 1u) << onAnchor;
        BuildingController* building = scene.manager->GetBuildings()[0].get();
        EXPECT_EQ(building->gameObject()->name(), "Building");
        EXPECT_EQ(building->transform()->parent(), scene.manager->transform());
        EXPECT_EQ(building->Blocks().size(), 1u);
        EXPECT_EQ(block->transform()->parent(), building->transform());
        EXPECT_EQ(block->IsGrounded(), onAnchor);
    }
}

TEST(BuildingManagerPlacement, ABlockNextToABuildingJoinsIt) {
    BuildingScene scene;
    std::vector<SimpleBuildingBlock*> line = scene.Line(3);
    EXPECT_EQ(scene.BuildingCount(), 1u);
    EXPECT_EQ(scene.BuildingOf(line[0])->Blocks().size(), 3u);
}

// The blocks at x = 0 and x = 2 leave one empty cell between them, so they start as two buildings.
// The bridge at x = 1 closes the gap. Both sides hold one plain block, so neither has a claim over
// the other and the neighbour on the left face, which is looked at first, takes in the right one.
TEST(BuildingManagerPlacement, ABlockTouchingTwoBuildingsMergesTheSecondIntoTheFirst) {
    BuildingScene scene;
    SimpleBuildingBlock* left = scene.PlaceNew("Left", {0, 0, 0});
    SimpleBuildingBlock* right = scene.PlaceNew("Right", {2, 0, 0});
    BuildingController* first = scene.BuildingOf(left);
    BuildingController* second = scene.BuildingOf(right);
    ASSERT_NE(first, second);
    SimpleBuildingBlock* bridge = scene.PlaceNew("Bridge", {1, 0, 0});
    EXPECT_EQ(scene.BuildingCount(), 1u);
    EXPECT_EQ(scene.BuildingOf(right), first);
    EXPECT_EQ(scene.BuildingOf(bridge), first);
    EXPECT_EQ(right->transform()->parent(), first->transform());
    // The emptied building leaves the list at once, while its object is only marked for
    // destruction and is still there to be read.
    EXPECT_FALSE(Listed(scene.manager, second));
    EXPECT_TRUE(second->gameObject()->isBeingDestroyed());
    // This frame really destroys the merged building's root. The count after it shows that the
    // block from the right was moved out before that and did not go down with its old parent.
    scene.StepFrames(1);
    EXPECT_EQ(first->Blocks().size(), 3u);
}

// The block at x = 1 touches the building on its left first; which building takes in the other
// depends on what each holds.
TEST(BuildingManagerPlacement, TheMainBuildingHoldsTheBaseBlockElseTheRaftRootElseIsTheLargest) {
    // One layout and its expected winner. The right building runs from x = 2 away from the bridge,
    // so the bridge touches only its first block whatever rightBlocks is.
    struct Case {
        const char* what;
        std::string leftName;        // the building on the left: one block
        std::string rightRoot;       // the root of the building on the right
        std::string rightFirstBlock; // the first of its blocks
        int rightBlocks;
        bool rightWins;
    };
    // Each row sets one rule against a weaker one. In the third, one block on the left beats three
    // on the right because it is the base block. In the last two, both sides hold one block, which
    // by the first row would go to the left, so the right can win only through its block's name or
    // its root's name.
    const Case cases[] = {
        {"equal sizes: the first neighbour's", "Block", "Building", "Block", 1, false},
        {"the larger one", "Block", "Building", "Block", 3, true},
        {"the base block's, though smaller", "BaseWoodBlock", "Building", "Block", 3, false},
        {"the base block's, though second", "Block", "Building", "BaseWoodBlock", 1, true},
        {"the raft's root, though smaller", "Block", "Plot", "Block", 1, true},
    };
    for (const Case& c : cases) {
        BuildingScene scene;
        SimpleBuildingBlock* left = scene.PlaceNew(c.leftName, {0, 0, 0});
        std::vector<SimpleBuildingBlock*> right = scene.Line(c.rightBlocks, {2, 0, 0}, c.rightFirstBlock);
        BuildingController* rightBuilding = scene.BuildingOf(right[0]);
        // Has to come before the bridge is placed, since the root's name is read when the merge
        // picks its main building. New buildings are already called "Building", so only the "Plot"
        // row changes anything here.
        rightBuilding->gameObject()->set_name(c.rightRoot);
        BuildingController* leftBuilding = scene.BuildingOf(left);
        scene.PlaceNew("Bridge", {1, 0, 0});
        // Both pointers were taken before the merge and no frame is stepped afterwards, so the
        // losing building can still be read below although it is marked for destruction.
        BuildingController* main = c.rightWins ? rightBuilding : leftBuilding;
        BuildingController* merged = c.rightWins ? leftBuilding : rightBuilding;
        EXPECT_EQ(scene.BuildingOf(left), main) << c.what;
        EXPECT_EQ(scene.BuildingOf(right[0]), main) << c.what;
        EXPECT_FALSE(main->gameObject()->isBeingDestroyed()) << c.what;
        EXPECT_TRUE(merged->gameObject()->isBeingDestroyed()) << c.what;
        EXPECT_EQ(scene.BuildingCount(), 1u) << c.what;
    }
}

// Five blocks at x = 0 to 4. By default the base block is at x = 0, which decides which side of a
// cut keeps the old building. Passing "Block" takes that claim away.
struct LineOfFive : BuildingScene {
    std::vector<SimpleBuildingBlock*> line;
    explicit LineOfFive(const std::string& firstName = "BaseWoodBlock") { line = Line(5, {0, 0, 0}, firstName); }
};

// Taking out x = 2 leaves {0, 1} with the base block and {3, 4} without it. The first group keeps
// the old controller, and the second gets a new one.
TEST(BuildingManagerRemoval, CuttingALineOfFiveInTheMiddleKeepsTheBaseGroupAndSplitsOffTheRest) {
    LineOfFive scene;
    BuildingController* old = scene.BuildingOf(scene.line[0]);
    scene.Remove(scene.line[2]);
    ASSERT_EQ(scene.BuildingCount(), 2u);
    EXPECT_EQ(scene.BuildingOf(scene.line[0]), old);
    EXPECT_EQ(scene.BuildingOf(scene.line[1]), old);
    BuildingController* split = scene.BuildingOf(scene.line[3]);
    ASSERT_NE(split, nullptr);
    EXPECT_NE(split, old);
    EXPECT_EQ(scene.BuildingOf(scene.line[4]), split);
    EXPECT_EQ(old->Blocks().size(), 2u);
    EXPECT_EQ(split->Blocks().size(), 2u);
    // Junction 3 is the right face, which was linked to the removed block. A link left here would
    // let a later walk through the building step onto a block that is gone.
    EXPECT_FALSE(scene.line[1]->JunctionManager()->junctions[3]->IsAttached());
    EXPECT_TRUE(scene.line[2]->gameObject()->isBeingDestroyed());
    // No anchor was made in this scene, so the group that stays is spared the fall without resting
    // on anything. Only the group split off is made to fall.
    EXPECT_EQ(old->GetComponent<Rigidbody>(), nullptr);
}

// The two deadlines are bracketed by three looks: at 2.8 s the building is still listed, at 2.95 s
// it is off the list but still exists, and at 3.05 s it is gone. Moving either time in the manager
// means moving these steps.
TEST(BuildingManagerRemoval, TheUnheldGroupFallsLeavesTheListAfter2_9SecondsAndGoesAt3) {
    LineOfFive scene;
    scene.Remove(scene.line[2]);
    // Held through Ref because both objects are destroyed during the test. A Ref then reads as
    // false, where a plain pointer would dangle.
    Ref<BuildingController> split = scene.BuildingOf(scene.line[3]);
    Ref<SimpleBuildingBlock> falling = scene.line[4];
    ASSERT_TRUE(split);
    EXPECT_NE(split->GetComponent<Rigidbody>(), nullptr);
    const float startY = falling->transform()->position().y;
    scene.StepSeconds(2.8);
    EXPECT_TRUE(Listed(scene.manager, split.get()));
    EXPECT_LT(falling->transform()->position().y, startY - 1.0f);
    scene.StepSeconds(0.15);   // 2.95 s
    EXPECT_FALSE(Listed(scene.manager, split.get()));
    EXPECT_TRUE(split);
    scene.StepSeconds(0.1);    // 3.05 s
    EXPECT_FALSE(split);
    EXPECT_FALSE(falling);
    EXPECT_EQ(scene.BuildingCount(), 1u);
}

// A removal splits a building only when the neighbours of the removed block can no longer reach
// each other. An end block has one neighbour, and on a ring the others still meet the long way
// round.
TEST(BuildingManagerRemoval, RemovingAnEndBlockOrOneOnALoopSplitsNothing) {
    {
        LineOfFive scene;
        scene.Remove(scene.line[4]);
        EXPECT_EQ(scene.BuildingCount(), 1u);
        EXPECT_EQ(scene.BuildingOf(scene.line[0])->Blocks().size(), 4u);
    }
    {
        // A ring: the 3 x 3 square without its centre.
        BuildingScene scene;
        std::vector<SimpleBuildingBlock*> ring;
        // Row by row without the centre, the ring's indices are 0 to 2 for z = 0, 3 and 4 for z =
        // 1, and 5 to 7 for z = 2. Each block touches one placed earlier, so the ring is one
        // building throughout.
        for (int z = 0; z < 3; ++z)
            for (int x = 0; x < 3; ++x)
                if (x != 1 || z != 1)
                    ring.push_back(scene.PlaceNew(x == 0 && z == 0 ? "BaseWoodBlock" : "Block", {float(x), 0, float(z)}));
        ASSERT_EQ(scene.BuildingCount(), 1u);
        scene.Remove(ring[1]);   // (1, 0): its neighbours still meet around the ring
        EXPECT_EQ(scene.BuildingCount(), 1u);
        EXPECT_EQ(scene.BuildingOf(ring[0])->Blocks().size(), 7u);
        EXPECT_EQ(scene.BuildingOf(ring[0])->GetComponent<Rigidbody>(), nullptr);
    }
}

// Both groups hold two plain blocks, so neither name nor size decides. The left face (junction 2)
// is read before the right one (junction 3), which makes {0, 1} the group that stays.
TEST(BuildingManagerRemoval, WithoutTheBaseBlockTheFirstNeighboursGroupStays) {
    LineOfFive scene("Block");
    BuildingController* old = scene.BuildingOf(scene.line[0]);
    scene.Remove(scene.line[2]);   // its Left face, toward block 1, comes first
    EXPECT_EQ(scene.BuildingOf(scene.line[1]), old);
    EXPECT_NE(scene.BuildingOf(scene.line[3]), old);
}

// The base block is at x = 4, so cutting at x = 2 leaves it in the group reached second. The old
// controller must stay with {3, 4}, and {0, 1}, though found first, moves out and falls.
TEST(BuildingManagerRemoval, TheBaseGroupStaysEvenWhenItIsNotTheFirstNeighbours) {
    BuildingScene scene;
    std::vector<SimpleBuildingBlock*> line = scene.Line(4);
    line.push_back(scene.PlaceNew("BaseWoodBlock", {4, 0, 0}));
    BuildingController* old = scene.BuildingOf(line[0]);
    scene.Remove(line[2]);
    EXPECT_EQ(scene.BuildingOf(line[4]), old);
    EXPECT_EQ(scene.BuildingOf(line[3]), old);
    BuildingController* split = scene.BuildingOf(line[0]);
    EXPECT_NE(split, old);
    EXPECT_NE(split->GetComponent<Rigidbody>(), nullptr);
}

TEST(BuildingManagerRemoval, AGroupStillOnAnAnchorStaysAsAFixedBuilding) {
    BuildingScene scene;
    // The anchor reaches only under blocks 3 and 4.
    MakeAnchor({3.5f, -0.5f, 0}, true, 0.9f);
    std::vector<SimpleBuildingBlock*> line = scene.Line(5, {0, 0, 0}, "BaseWoodBlock");
    // These two checks guard the layout: if the anchor also reached block 1, or missed block 3,
    // the expectations below would no longer show what holds the split group up.
    ASSERT_TRUE(line[3]->IsGrounded());
    ASSERT_FALSE(line[1]->IsGrounded());
    scene.Remove(line[2]);
    Ref<BuildingController> split = scene.BuildingOf(line[3]);
    ASSERT_TRUE(split);
    EXPECT_NE(split.get(), scene.BuildingOf(line[0]));
    EXPECT_EQ(split->GetComponent<Rigidbody>(), nullptr);
    const Vector3 at = line[4]->transform()->position();
    // Runs past the 3 seconds after which a falling group is destroyed, so a removal wrongly
    // scheduled for this group would show up below.
    scene.StepSeconds(4);
    EXPECT_TRUE(split);
    EXPECT_TRUE(Listed(scene.manager, split.get()));
    EXPECT_TRUE(Vec3::Equal(line[4]->transform()->position(), at));
}

// The falling building is not used as the one to join. The new block gets another building, which
// takes over blocks 3 and 4, so the fall and the timed removal stay behind with the emptied one.
TEST(BuildingManagerRemoval, ABlockPlacedAgainstAFallingGroupStopsItsFallAndItsRemoval) {
    LineOfFive scene;
    scene.Remove(scene.line[2]);
    Ref<BuildingController> falling = scene.BuildingOf(scene.line[3]);
    ASSERT_TRUE(falling && falling->IsFalling());
    Ref<SimpleBuildingBlock> caught = scene.line[4];
    // Placed before a frame is stepped, while block 4 is still at x = 4. Once the group has
    // dropped, a block at x = 5 would no longer touch it.
    SimpleBuildingBlock* added = scene.PlaceNew("Block", {5, 0, 0});
    BuildingController* now = scene.BuildingOf(added);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, falling.get());
    EXPECT_FALSE(now->IsFalling());
    EXPECT_EQ(scene.BuildingOf(scene.line[4]), now);
    EXPECT_EQ(scene.BuildingOf(scene.line[3]), now);
    const Vector3 at = scene.line[4]->transform()->position();
    scene.StepSeconds(4);
    EXPECT_TRUE(caught);
    EXPECT_FALSE(falling);
    EXPECT_TRUE(Vec3::Equal(caught->transform()->position(), at));
    EXPECT_TRUE(Listed(scene.manager, now));
}

// Removing the last block destroys the building's root, and the manager's list must not keep an
// entry for it.
TEST(BuildingManagerRemoval, TheRemovalOfTheOnlyBlockLeavesAnEmptyBuildingThatIsDropped) {
    BuildingScene scene;
    Ref<SimpleBuildingBlock> block = scene.PlaceNew("Block", {0, 0, 0});
    scene.Remove(block.get());
    scene.StepFrames(2);
    EXPECT_FALSE(block);
    EXPECT_EQ(scene.BuildingCount(), 0u);
}

TEST(BuildingManagerRemoval, TheRaftRootStaysThroughMergesAndKeepsItsBlocks) {
    BuildingScene scene;
    GameObject* plot = scene.Create("Plot", scene.manager->transform());
    // The root is put together while inactive and switched on when complete, so the controller
    // starts with its block already beneath it.
    plot->SetActive(false);
    MakeBlock("BaseWoodBlock", {0, 0, 0})->transform()->SetParent(plot->transform());
    auto* raft = plot->AddComponent<BuildingController>();
    plot->SetActive(true);
    // The scene's manager existed before this raft did, so the raft is put on its list by hand.
    scene.manager->buildings.emplace_back(raft);
    // Four blocks at x = 2 to 5 outnumber the raft's single one, so size alone would let them win.
    // The raft must still take them in: 1 + 4 + the bridge = 6.
    std::vector<SimpleBuildingBlock*> far = scene.Line(4, {2, 0, 0});
    scene.PlaceNew("Bridge", {1, 0, 0});
    scene.StepFrames(1);
    EXPECT_FALSE(plot->isBeingDestroyed());
    EXPECT_EQ(scene.BuildingOf(far[3]), raft);
    EXPECT_EQ(raft->Blocks().size(), 6u);
}

}  // namespace

namespace {

// Uses the plain scene fixture because the manager has to be created after the raft: it picks up
// the buildings already there when it is made. The block is then placed through the event itself,
// which shows that the manager is listening.
TEST(BuildingManagerPlacement, TheScenesRaftIsTheManagersFirstBuilding) {
    testing_support::SceneFixture scene;
    GameObject* plot = scene.Create("Plot");
    plot->SetActive(false);
    SimpleBuildingBlock* base = MakeBlock("BaseWoodBlock", {0, 0, 0});
    base->transform()->SetParent(plot->transform());
    auto* raft = plot->AddComponent<BuildingController>();
    plot->SetActive(true);
    auto* manager = scene.Create("BuildingManager")->AddComponent<BuildingManager>();
    ASSERT_EQ(manager->GetBuildings().size(), 1u);
    EXPECT_EQ(manager->GetBuildings()[0].get(), raft);
    SimpleBuildingBlock* added = MakeBlock("Block", {1, 0, 0});
    Post(nullptr, EventNames::OnBlockConstruct, added->JunctionManager());
    EXPECT_EQ(manager->FindBuilding(added), raft);
    EXPECT_EQ(added->transform()->parent(), plot->transform());
}

}  // namespace

namespace {

// A cross: a centre block with a short arm (two blocks) to the left, front and back and a long arm
// (eight blocks) to the right. Removing the centre leaves four pieces; the long arm is still
// being walked when the short ones are complete.
struct Cross : BuildingScene {
    std::vector<SimpleBuildingBlock*> left, right, front, back;
    SimpleBuildingBlock* centre = nullptr;
    explicit Cross(const std::string& baseArm) {
        // Gives the base block's name to the block beside the centre in the chosen arm. A name
        // that matches no arm, such as "none", builds a cross without a base block.
        auto name = [&](const char* arm, int i) { return baseArm == arm && i == 1 ? std::string("BaseWoodBlock") : "Block"; };
        // The centre comes first and the arms grow outward, so each block touches the one before
        // it and all 15 end in one building. Arms meet only through the centre: (-1, 0) and (0, 1)
        // are diagonal and share no face.
        centre = PlaceNew("Centre", {0, 0, 0});
        for (int i = 1; i <= 2; ++i) left.push_back(PlaceNew(name("left", i), {-float(i), 0, 0}));
        for (int i = 1; i <= 8; ++i) right.push_back(PlaceNew(name("right", i), {float(i), 0, 0}));
        for (int i = 1; i <= 2; ++i) front.push_back(PlaceNew(name("front", i), {0, 0, float(i)}));
        for (int i = 1; i <= 2; ++i) back.push_back(PlaceNew(name("back", i), {0, 0, -float(i)}));
    }
};

// The runs put the base block in the arm found first, in the long arm, in a short arm found later,
// and nowhere. The choice of piece must not depend on which walk finishes first.
TEST(BuildingManagerRemoval, EveryPieceOfACutCrossBecomesItsOwnBuildingAndTheBasePieceStays) {
    for (const char* baseArm : {"left", "right", "front", "none"}) {
        Cross scene(baseArm);
        BuildingController* old = scene.BuildingOf(scene.centre);
        ASSERT_EQ(scene.BuildingCount(), 1u);
        scene.Remove(scene.centre);
        ASSERT_EQ(scene.BuildingCount(), 4u) << baseArm;
        const std::vector<std::vector<SimpleBuildingBlock*>*> arms = {&scene.left, &scene.right, &scene.front, &scene.back};
        const std::string names[] = {"left", "right", "front", "back"};
        std::vector<BuildingController*> seen;
        for (size_t a = 0; a < arms.size(); ++a) {
            // Here front() is the vector's first element, the block next to the removed centre,
            // not the front arm.
            BuildingController* b = scene.BuildingOf(arms[a]->front());
            for (SimpleBuildingBlock* block : *arms[a]) EXPECT_EQ(scene.BuildingOf(block), b) << baseArm << " " << names[a];
            EXPECT_EQ(b->Blocks().size(), arms[a]->size()) << baseArm << " " << names[a];
            // With the two checks above, this proves an exact partition: an arm's blocks share one
            // building, it holds nothing more, and no two arms share it.
            EXPECT_EQ(std::count(seen.begin(), seen.end(), b), 0) << baseArm << " " << names[a];
            seen.push_back(b);
            // Without a base block the first neighbour's piece (the left arm) stays.
            const bool keeps = names[a] == baseArm || (std::string(baseArm) == "none" && names[a] == "left");
            EXPECT_EQ(b == old, keeps) << baseArm << " " << names[a];
            // In the "none" run the left arm has neither an anchor nor the base block and still
            // does not fall. Staying in the old building is enough.
            EXPECT_EQ(b->IsFalling(), !keeps) << baseArm << " " << names[a];
        }
    }
}

// A block destroyed without being removed takes its links with it: the slot it leaves in the
// raft's link graph is handed to the next block made, which must not pass for the old one's
// neighbour when a removal walks past the gap.
TEST(BuildingManagerRemoval, ABlockDestroyedBehindTheManagersBackLeavesNoLinkForTheNextBlockMade) {
    BuildingScene scene;
    std::vector<SimpleBuildingBlock*> line = scene.Line(7, {0, 0, 0}, "BaseWoodBlock");
    // DestroyImmediate goes past the manager, so no removal runs for this block. Its link with
    // block 6 has to be cleared by the block's own destruction.
    DestroyImmediate(scene.PlaceNew("Front", {6, 0, 1})->gameObject());
    // Must be made after the destruction above, so that it can take over the freed slot. It stands
    // at x = 20, touching nothing, so only a stale link could connect it to the line.
    SimpleBuildingBlock* elsewhere = scene.PlaceNew("Elsewhere", {20, 0, 0});
    BuildingController* main = scene.BuildingOf(line[0]);

    // The short piece is walked to its end, past the place where "Front" was.
    scene.Remove(line[4]);
    BuildingController* split = scene.BuildingOf(line[5]);
    ASSERT_NE(split, nullptr);
    EXPECT_NE(split, main);
    // The cut at x = 4 leaves blocks 5 and 6. A stale link from block 6 would bring "Elsewhere" in
    // as a third.
    EXPECT_EQ(split->Blocks().size(), 2u);
    EXPECT_FALSE(split->Contains(elsewhere));
    EXPECT_NE(scene.BuildingOf(elsewhere), split);
    EXPECT_EQ(scene.BuildingOf(line[0]), main);
}

// The rest of a building that moves away (the base block's piece was the short one) is whatever
// the building still lists; a block destroyed behind its back is skipped, not followed.
TEST(BuildingManagerRemoval, TheRestMovesAwayPastABlockDestroyedBehindTheManagersBack) {
    BuildingScene scene;
    std::vector<SimpleBuildingBlock*> line = scene.Line(7, {0, 0, 0}, "BaseWoodBlock");
    // Blocks 5 and 6 now have no link to the rest, yet the building still lists them, because no
    // removal was run.
    DestroyImmediate(line[4]->gameObject());
    BuildingController* main = scene.BuildingOf(line[0]);
    // The base piece is block 0 alone, so its walk ends at once and the remainder is taken from
    // the list instead of being walked. A walk from block 2 would stop at 3 and leave 5 and 6
    // behind.
    scene.Remove(line[1]);
    BuildingController* split = scene.BuildingOf(line[2]);
    ASSERT_NE(split, nullptr);
    EXPECT_NE(split, main);
    // Index 4 is left out because that block is already deleted and its pointer must not be used.
    // Indices 0 and 1 are the base block and the removed one, which leaves four.
    for (int i : {2, 3, 5, 6}) EXPECT_TRUE(split->Contains(line[i])) << i;
    EXPECT_EQ(split->Blocks().size(), 4u);
    EXPECT_EQ(scene.BuildingOf(line[0]), main);
}

}  // namespace
