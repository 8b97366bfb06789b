// Raft building costs: placing a block at the edge of a square raft, removing the one block that
// joins the two halves of a raft (so that it splits), and, as the baseline, a plain flood fill
// over a grid of the same size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <queue>
#include <string>
#include <vector>

#include "building/BuildingController.h"
#include "building/BuildingManager.h"
#include "building/JunctionManager.h"
#include "building/SimpleBuildingBlock.h"
#include "engine/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/Physics.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"

using namespace engine;

namespace {

struct Face {
    EJunctionType type;
    Vector3 at;
};
const Face kFaces[] = {
    {EJunctionType::Up, {0, 0.5f, 0}},      {EJunctionType::Bottom, {0, -0.5f, 0}},
    {EJunctionType::Left, {-0.5f, 0, 0}},   {EJunctionType::Right, {0.5f, 0, 0}},
    {EJunctionType::Upfront, {0, 0, 0.5f}}, {EJunctionType::Backfront, {0, 0, -0.5f}},
};

// A unit floor block with a junction on each face, as the raft's foundations have.
SimpleBuildingBlock* MakeBlock(const std::string& name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(at);
    auto* block = go->AddComponent<SimpleBuildingBlock>();
    go->AddComponent<BoxCollider>()->set_size({0.9f, 0.9f, 0.9f});
    for (const Face& f : kFaces) {
        GameObject* j = GameObject::Create("Junction", go->transform());
        j->set_layer(Junction::kJunctionLayer);
        j->transform()->set_localPosition(f.at);
        auto* box = j->AddComponent<BoxCollider>();
        box->set_size({0.2f, 0.2f, 0.2f});
        box->set_isTrigger(true);
        j->AddComponent<Junction>()->junctionType = f.type;
    }
    go->AddComponent<JunctionManager>();
    return block;
}

void Place(SimpleBuildingBlock* block) { Post(nullptr, EventNames::OnBlockConstruct, block->JunctionManager()); }

struct Raft {
    BuildingManager* manager = nullptr;
    int side = 0;
};

// A square raft of about n blocks with the base block in it, its buildings under a collider
// group as the game's raft has them. With `bridged`, the middle column is
// left out except for one block in the middle row, so that removing that block splits the raft.
Raft BuildRaft(int n, bool bridged) {
    Runtime& rt = Runtime::Get();
    rt.Reset();
    rt.CreateScene("Bench", 0);
    Raft raft;
    raft.side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(n))));
    raft.manager = GameObject::Create("BuildingManager")->AddComponent<BuildingManager>();
    // As in the game, every building's colliders ride in one group on the manager's object.
    raft.manager->gameObject()->AddComponent<ColliderGroup>();
    const int mid = raft.side / 2;
    std::vector<SimpleBuildingBlock*> blocks;
    for (int z = 0; z < raft.side; ++z)
        for (int x = 0; x < raft.side; ++x) {
            if (bridged && x == mid && z != mid) continue;
            const bool base = x == mid / 2 && z == mid;
            blocks.push_back(MakeBlock(base ? "BaseWoodBlock" : "Block", {float(x), 0, float(z)}));
        }
    Physics::Simulate(0.02f);
    for (SimpleBuildingBlock* b : blocks) Place(b);
    rt.Step(0.001);
    return raft;
}

// The first steps after thousands of colliders join the world sort them into the broad phase's
// trees; the steps timed are those of a world already settled.
void SettleWorld() {
    for (int i = 0; i < 10; ++i) Physics::Simulate(0.02f);
}

// Flushes the destroy queue without a physics step.
void FlushFrame() { Runtime::Get().Step(0.001); }

}  // namespace

static void BM_PlaceBlock(benchmark::State& state) {
    Raft raft = BuildRaft(static_cast<int>(state.range(0)), false);
    SimpleBuildingBlock* block = MakeBlock("Block", {float(raft.side), 0, float(raft.side / 2)});
    Physics::Simulate(0.02f);
    for (auto _ : state) {
        Place(block);
        state.PauseTiming();
        BuildingController* building = raft.manager->FindBuilding(block);
        IBlock* const one[] = {block};
        building->RemoveBlocks(one);
        block->JunctionManager()->DetachThis();
        state.ResumeTiming();
    }
    Runtime::Get().Reset();
}
BENCHMARK(BM_PlaceBlock)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Removes the bridge of a bridged raft again and again; with `step`, each removal is followed by
// the physics step that builds the falling half's body, and a step of the whole raft is timed on
// its own as well (the raft's step without a split: what the split adds is the difference).
void RemoveBridge(benchmark::State& state, bool step) {
    Raft raft = BuildRaft(static_cast<int>(state.range(0)), true);
    const int mid = raft.side / 2;
    const Vector3 bridgeAt(float(mid), 0, float(mid));
    BuildingController* main = raft.manager->GetBuildings().front().get();
    SimpleBuildingBlock* bridge = nullptr;
    for (const auto& ref : main->Blocks()) {
        auto* b = dynamic_cast<SimpleBuildingBlock*>(ref.get());
        if (b && Vec3::Equal(b->transform()->position(), bridgeAt)) bridge = b;
    }
    if (step) SettleWorld();
    for (auto _ : state) {
        Post(nullptr, EventNames::OnBlockDestruct, bridge->gameObject());
        if (step) Physics::Simulate(0.02f);
        state.PauseTiming();
        // Put the split half back where it was, drop its building before it can fall further,
        // and lay a new bridge.
        raft.manager->StopAllCoroutines();
        for (size_t i = 1; i < raft.manager->buildings.size(); ++i) {
            BuildingController* split = raft.manager->buildings[i].get();
            split->StopFalling();
            split->transform()->SetPositionAndRotation(Vec3::zero, Quat::identity);
            std::vector<IBlock*> moved;
            for (const auto& ref : split->Blocks()) moved.push_back(ref.get());
            split->TransferBlocks(moved, *main);
            DestroyImmediate(split->gameObject());
        }
        raft.manager->buildings.resize(1);
        FlushFrame();
        bridge = MakeBlock("Block", bridgeAt);
        Place(bridge);
        state.ResumeTiming();
    }
    Runtime::Get().Reset();
}

static void BM_RemoveBlock(benchmark::State& state) { RemoveBridge(state, false); }
BENCHMARK(BM_RemoveBlock)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The removal and the next physics step, in which the falling half's body takes in its colliders.
static void BM_RemoveBlockThenStep(benchmark::State& state) { RemoveBridge(state, true); }
BENCHMARK(BM_RemoveBlockThenStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline for the one above: a physics step of the same raft with nothing removed.
static void BM_RaftStep(benchmark::State& state) {
    BuildRaft(static_cast<int>(state.range(0)), true);
    SettleWorld();
    for (auto _ : state) Physics::Simulate(0.02f);
    Runtime::Get().Reset();
}
BENCHMARK(BM_RaftStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The least a split can cost: one breadth-first fill over the raft's cells from a neighbour of
// the removed one.
static void BM_SplitFloodFillBaseline(benchmark::State& state) {
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
    const int removed = (side / 2) * side + side / 2;
    std::vector<uint8_t> cells(static_cast<size_t>(side * side), 1);
    cells[static_cast<size_t>(removed)] = 0;
    std::vector<uint8_t> seen(cells.size());
    std::vector<int> queue;
    queue.reserve(cells.size());
    for (auto _ : state) {
        std::fill(seen.begin(), seen.end(), 0);
        queue.clear();
        const int start = removed - 1;
        seen[static_cast<size_t>(start)] = 1;
        queue.push_back(start);
        for (size_t head = 0; head < queue.size(); ++head) {
            const int c = queue[head];
            const int x = c % side, z = c / side;
            const int next[4] = {x > 0 ? c - 1 : -1, x + 1 < side ? c + 1 : -1, z > 0 ? c - side : -1,
                                 z + 1 < side ? c + side : -1};
            for (int n : next) {
                if (n < 0 || !cells[static_cast<size_t>(n)] || seen[static_cast<size_t>(n)]) continue;
                seen[static_cast<size_t>(n)] = 1;
                queue.push_back(n);
            }
        }
        benchmark::DoNotOptimize(queue.data());
    }
}
BENCHMARK(BM_SplitFloodFillBaseline)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A removal that splits nothing: a block in the middle of a full square raft, whose neighbours
// still meet around it.
static void BM_RemoveBlockNoSplit(benchmark::State& state) {
    Raft raft = BuildRaft(static_cast<int>(state.range(0)), false);
    const Vector3 at(float(raft.side / 2), 0, float(raft.side / 2));
    BuildingController* main = raft.manager->GetBuildings().front().get();
    SimpleBuildingBlock* middle = nullptr;
    for (const auto& ref : main->Blocks()) {
        auto* b = dynamic_cast<SimpleBuildingBlock*>(ref.get());
        if (b && Vec3::Equal(b->transform()->position(), at)) middle = b;
    }
    for (auto _ : state) {
        Post(nullptr, EventNames::OnBlockDestruct, middle->gameObject());
        state.PauseTiming();
        FlushFrame();
        middle = MakeBlock("Block", at);
        Place(middle);
        state.ResumeTiming();
    }
    Runtime::Get().Reset();
}
// Restoring the raft costs far more than the timed removal: a fixed count keeps the run short.
BENCHMARK(BM_RemoveBlockNoSplit)->Arg(100)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond);
