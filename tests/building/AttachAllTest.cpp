// Linking many blocks at once (a rebuilt raft) must give every junction the partner that linking
// the same blocks one by one gives it: the junctions of blocks already there, a ground anchor, a
// turned block, and none for a block that is not active.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/building/TestBlocks.h"

using namespace engine;
using namespace test_blocks;

namespace {

enum class Linking { OneByOne, AllAtOnce };

// What each junction of the blocks made is linked to: "block/junction", "ground" or "".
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
    std::vector<JunctionManager*> rebuilt;
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 5; ++x) rebuilt.push_back(make({float(x), 0, float(z)})->JunctionManager());
    make({5, 0, 1})->gameObject()->SetActive(false);   // its junctions link to nothing
    SimpleBuildingBlock* turned = make({5, 0, 2});
    turned->transform()->set_rotation(Quat::Euler(0, 30, 0));
    rebuilt.push_back(turned->JunctionManager());
    Physics::SyncTransforms();

    if (linking == Linking::AllAtOnce) JunctionManager::AttachAll(rebuilt);
    else
        for (JunctionManager* m : rebuilt) m->AttachThis();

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
    return links;
}

TEST(AttachAll, GivesEveryJunctionThePartnerLinkingOneByOneGivesIt) {
    const Links oneByOne = LinkRaft(Linking::OneByOne);
    const Links allAtOnce = LinkRaft(Linking::AllAtOnce);
    // The layout links something of each kind, so the comparison below means something.
    EXPECT_EQ(oneByOne.at("B3/1"), "ground");                 // the bottom of the block on the anchor
    EXPECT_EQ(oneByOne.at("B3/5"), "B0/4");                   // back face onto a block already there
    EXPECT_EQ(oneByOne.at("B4/3"), "B5/2");                   // right face onto the next rebuilt block
    for (int i = 0; i < 6; ++i) EXPECT_EQ(oneByOne.at("B23/" + std::to_string(i)), "") << i;   // inactive
    EXPECT_EQ(allAtOnce, oneByOne);
}

}  // namespace
