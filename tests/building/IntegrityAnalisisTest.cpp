// The connectivity search behind splits: the order it reaches blocks in, what it never crosses,
// and a long raft searched without recursion.
#include <gtest/gtest.h>
#include <pthread.h>

#include "tests/building/TestBlocks.h"

using namespace engine;
using namespace test_blocks;

namespace {

std::vector<std::string> Names(const std::vector<IJunctionObject*>& group) {
    std::vector<std::string> out;
    for (IJunctionObject* o : group) out.push_back(OwnerComponent(o)->gameObject()->name());
    return out;
}

// A "T": A B C along x, D in front of B, E in front of D.
struct TeeScene : BuildingScene {
    SimpleBuildingBlock *a, *b, *c, *d, *e;
    TeeScene() {
        a = PlaceNew("A", {0, 0, 0});
        b = PlaceNew("B", {1, 0, 0});
        c = PlaceNew("C", {2, 0, 0});
        d = PlaceNew("D", {1, 0, 1});
        e = PlaceNew("E", {1, 0, 2});
    }
};

TEST(IntegrityAnalisis, ReachesBlocksDepthFirstInJunctionOrder) {
    TeeScene scene;
    // From B: its Left face (A) first, then Right (C), then Upfront (D) and on to E.
    EXPECT_EQ(Names(scene.manager->IntegrityAnalisis(scene.b, nullptr)),
              (std::vector<std::string>{"B", "A", "C", "D", "E"}));
    // From E: down the stem to B, then B's own faces in order; A before C.
    EXPECT_EQ(Names(scene.manager->IntegrityAnalisis(scene.e, nullptr)),
              (std::vector<std::string>{"E", "D", "B", "A", "C"}));
}

TEST(IntegrityAnalisis, NeverCrossesTheIgnoredJunctionOrAGroundAnchor) {
    BuildingScene scene;
    MakeAnchor({0, -0.5f, 0});   // under every block: all of them stand on it
    std::vector<SimpleBuildingBlock*> line = scene.Line(3);
    Junction* towardSecond = line[0]->JunctionManager()->junctions[3].get();
    EXPECT_EQ(Names(scene.manager->IntegrityAnalisis(line[0], towardSecond)), (std::vector<std::string>{"Block"}));
    EXPECT_EQ(scene.manager->IntegrityAnalisis(line[0], nullptr).size(), 3u);
}

TEST(IntegrityAnalisis, AppendsToAGivenGroupAndStopsAtBlocksAlreadyInIt) {
    TeeScene scene;
    std::vector<IJunctionObject*> group = {scene.d};
    EXPECT_EQ(Names(scene.manager->IntegrityAnalisis(scene.d, nullptr, group)), (std::vector<std::string>{"D"}));
    EXPECT_EQ(Names(scene.manager->IntegrityAnalisis(scene.b, nullptr, group)),
              (std::vector<std::string>{"D", "B", "A", "C"}));
}

// Blocks with their two faces on their own object, linked by hand into a line, searched on a
// thread with a small stack: a walk that recursed once per block would run off its end.
TEST(IntegrityAnalisis, SearchesALongLineWithoutRecursion) {
    testing_support::SceneFixture scene;
    constexpr int kCount = 250;
    std::vector<JunctionManager*> blocks;
    for (int i = 0; i < kCount; ++i) {
        GameObject* go = scene.Create("Block");
        go->AddComponent<SimpleBuildingBlock>();
        go->AddComponent<Junction>()->junctionType = EJunctionType::Left;
        go->AddComponent<Junction>()->junctionType = EJunctionType::Right;
        blocks.push_back(go->AddComponent<JunctionManager>());
        if (i > 0) {
            Junction* left = blocks[i]->junctions[0].get();
            Junction* right = blocks[i - 1]->junctions[1].get();
            left->Attached = right;
            right->Attached = left;
        }
    }
    auto* manager = scene.Create("BuildingManager")->AddComponent<BuildingManager>();
    struct Job {
        BuildingManager* manager;
        IJunctionObject* start;
        std::vector<IJunctionObject*> group;
    } job{manager, blocks[0]->JunctionObject(), {}};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 64 * 1024);
    pthread_t thread;
    auto run = [](void* p) -> void* {
        auto* j = static_cast<Job*>(p);
        j->group = j->manager->IntegrityAnalisis(j->start, nullptr);
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, &job), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    ASSERT_EQ(job.group.size(), size_t(kCount));
    EXPECT_EQ(job.group.back(), blocks.back()->JunctionObject());
}

}  // namespace
