// A removal splits a raft into the groups still linked: the groups the manager makes must be
// exactly the ones a plain walk over the junctions finds, for floors, walls standing on them and a
// ladder that hangs on by a junction past its first six.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "tests/building/TestBlocks.h"

using namespace engine;
using namespace test_blocks;

namespace {

// A floor seven blocks long and three deep whose middle column is one block (the bridge), a
// wall two blocks high on each half, and a ladder at the far end whose link to the floor is its
// eighth junction.
struct WalledRaft : BuildingScene {
    std::vector<SimpleBuildingBlock*> blocks;
    SimpleBuildingBlock* ladder = nullptr;

    SimpleBuildingBlock* Find(const Vector3& at) const {
        for (SimpleBuildingBlock* b : blocks)
            if (b && Vec3::Equal(b->transform()->position(), at)) return b;
        return nullptr;
    }

    WalledRaft() {
        for (int z = 0; z < 3; ++z)
            for (int x = 0; x < 7; ++x) {
                if (x == 3 && z != 1) continue;
                const bool base = x == 0 && z == 1;
                blocks.push_back(PlaceNew(base ? "BaseWoodBlock" : "Floor", {float(x), 0, float(z)}));
            }
        for (float y : {1.0f, 2.0f}) {
            blocks.push_back(PlaceNew("Wall", {1, y, 0}));
            blocks.push_back(PlaceNew("Wall", {5, y, 2}));
        }
        std::vector<Face> faces = {
            {EJunctionType::Up, {0, 0.5f, 0}},        {EJunctionType::Bottom, {0, -0.5f, 0}},
            {EJunctionType::Right, {0.5f, 0, 0}},     {EJunctionType::Upfront, {0, 0, 0.5f}},
            {EJunctionType::Backfront, {0, 0, -0.5f}}, {EJunctionType::Up, {0, 0.2f, 0}},
            {EJunctionType::Up, {0, 0.3f, 0}},        {EJunctionType::Left, {-0.5f, 0, 0}},
        };
        ladder = MakeBlock("Ladder", {7, 0, 1}, faces);
        Place(ladder);
        blocks.push_back(ladder);
    }

    // The blocks linked to `block`, found by the manager's own depth-first walk.
    std::set<const IBlock*> Linked(SimpleBuildingBlock* block) {
        std::set<const IBlock*> out;
        for (IJunctionObject* o : manager->IntegrityAnalisis(block, nullptr))
            if (auto* b = dynamic_cast<IBlock*>(o)) out.insert(b);
        return out;
    }
    std::set<const IBlock*> Held(const BuildingController* building) {
        std::set<const IBlock*> out;
        for (const auto& ref : building->Blocks())
            if (const IBlock* b = ref.get()) out.insert(b);
        return out;
    }
};

TEST(SplitGroups, EachBuildingAfterARemovalHoldsExactlyTheBlocksStillLinkedToItsOwn) {
    struct Case {
        const char* what;
        Vector3 removed;
        size_t buildings;
    };
    const Case cases[] = {
        {"the bridge: the far half with its wall and the ladder", {3, 0, 1}, 2},
        {"the floor under a wall on the base half", {1, 0, 0}, 2},
        {"the floor the ladder hangs on", {6, 0, 1}, 2},
        {"a floor block whose neighbours still meet", {5, 0, 1}, 1},
        {"the lower wall block on the far half", {5, 1, 2}, 2},
    };
    for (const Case& c : cases) {
        WalledRaft raft;
        ASSERT_EQ(raft.BuildingCount(), 1u) << c.what;
        BuildingController* old = raft.BuildingOf(raft.Find({0, 0, 1}));
        SimpleBuildingBlock* removed = raft.Find(c.removed);
        ASSERT_NE(removed, nullptr) << c.what;
        raft.Remove(removed);
        std::erase(raft.blocks, removed);
        EXPECT_EQ(raft.BuildingCount(), c.buildings) << c.what;
        for (SimpleBuildingBlock* block : raft.blocks) {
            BuildingController* building = raft.BuildingOf(block);
            ASSERT_NE(building, nullptr) << c.what << " " << block->name();
            EXPECT_EQ(raft.Held(building), raft.Linked(block)) << c.what << " " << block->name();
            // The base block's group stays in the old building; every other group falls.
            const bool base = raft.Linked(block).count(raft.Find({0, 0, 1})) > 0;
            EXPECT_EQ(building == old, base) << c.what << " " << block->name();
            EXPECT_EQ(building->IsFalling(), !base) << c.what << " " << block->name();
        }
    }
}

}  // namespace
