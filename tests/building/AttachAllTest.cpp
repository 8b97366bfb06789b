// Linking many blocks at once (a rebuilt raft) must give every junction the partner that linking
// the same blocks one by one gives it: the junctions of blocks already there, a ground anchor, a
// turned block, and none for a block that is not active. The flat link graph beside the
// junctions must read the same too, for the blocks linked and for their neighbours already there.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "building/BlockGraph.h"
#include "engine/physics/Physics.h"
#include "tests/building/TestBlocks.h"

using namespace engine;
using namespace test_blocks;

namespace {

// OneByOne: AttachThis for each block. AllAtOnce: AttachAll. InBatchAsMade: a LinkBatch that
// reads each block as soon as it stands where it stays, as a loader does. Twice: AttachAll with
// every block given twice.
enum class Linking { OneByOne, AllAtOnce, InBatchAsMade, Twice };

// What each junction of the blocks made is linked to ("block/junction", "ground" or ""), and
// what each block's graph node says: "graph:block" -> its neighbours in junction order and its
// count of ground links.
using Links = std::map<std::string, std::string>;

Links LinkRaft(Linking linking) {
    testing_support::SceneFixture scene;
    std::vector<SimpleBuildingBlock*> blocks;
    auto make = [&](const Vector3& at) {
        blocks.push_back(MakeBlock("B" + std::to_string(blocks.size()), at));
        return blocks.back();
    };
    MakeAnchor({0, -0.5f, 0}, false, 0.6f);
    // Blocks already linked: the raft is rebuilt next to them.
    for (int x = 0; x < 3; ++x) make({float(x), 0, -1})->JunctionManager()->AttachThis();
    JunctionManager::LinkBatch batch;
    std::vector<JunctionManager*> rebuilt;
    auto rebuild = [&](SimpleBuildingBlock* block) {
        rebuilt.push_back(block->JunctionManager());
        if (linking == Linking::InBatchAsMade) batch.Add(block->JunctionManager());
    };
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 5; ++x) rebuild(make({float(x), 0, float(z)}));
    make({5, 0, 1})->gameObject()->SetActive(false);   // its junctions link to nothing
    SimpleBuildingBlock* turned = make({5, 0, 2});
    turned->transform()->set_rotation(Quat::Euler(0, 30, 0));
    rebuild(turned);
    Physics::SyncTransforms();

    switch (linking) {
    case Linking::OneByOne:
        for (JunctionManager* m : rebuilt) m->AttachThis();
        break;
    case Linking::AllAtOnce: JunctionManager::AttachAll(rebuilt); break;
    case Linking::InBatchAsMade: batch.Link(); break;
    case Linking::Twice: {
        std::vector<JunctionManager*> twice = rebuilt;
        twice.insert(twice.end(), rebuilt.begin(), rebuilt.end());
        JunctionManager::AttachAll(twice);
        break;
    }
    }

    std::map<const Junction*, std::string> names;
    for (SimpleBuildingBlock* b : blocks) {
        const auto& junctions = b->JunctionManager()->Junctions();
        for (size_t i = 0; i < junctions.size(); ++i) names[junctions[i].get()] = b->name() + "/" + std::to_string(i);
    }
    Links links;
    for (const auto& [junction, name] : names) {
        const Junction* partner = junction->AttachedJunction();
        links[name] = !partner ? "" : partner->IsOwnedByGround() ? "ground" : names.count(partner) ? names[partner] : "?";
    }
    std::map<uint32_t, std::string> nodes;
    for (SimpleBuildingBlock* b : blocks) nodes[b->JunctionManager()->GraphNode()] = b->name();
    for (SimpleBuildingBlock* b : blocks) {
        const uint32_t node = b->JunctionManager()->GraphNode();
        std::string read;
        block_graph::ForEachLink(node, [&](uint32_t other) { read += (nodes.count(other) ? nodes[other] : "?") + " "; });
        links["graph:" + b->name()] = read + "ground " + std::to_string(block_graph::Nodes()[node].groundLinks);
    }
    return links;
}

TEST(AttachAll, GivesEveryJunctionThePartnerLinkingOneByOneGivesIt) {
    const Links oneByOne = LinkRaft(Linking::OneByOne);
    // The layout links something of each kind, so the comparison below means something.
    EXPECT_EQ(oneByOne.at("B3/1"), "ground");                 // the bottom of the block on the anchor
    EXPECT_EQ(oneByOne.at("B3/5"), "B0/4");                   // back face onto a block already there
    EXPECT_EQ(oneByOne.at("B4/3"), "B5/2");                   // right face onto the next rebuilt block
    for (int i = 0; i < 6; ++i) EXPECT_EQ(oneByOne.at("B23/" + std::to_string(i)), "") << i;   // inactive
    EXPECT_EQ(oneByOne.at("graph:B0"), "B1 B3 ground 0");     // a block already there, linked to one rebuilt
    EXPECT_EQ(oneByOne.at("graph:B3"), "B4 B8 B0 ground 1");
    for (Linking linking : {Linking::AllAtOnce, Linking::InBatchAsMade, Linking::Twice})
        EXPECT_EQ(LinkRaft(linking), oneByOne) << static_cast<int>(linking);
}

}  // namespace
