// The scene-start rebuild of a saved raft against its floor: BM_LoadRaft instantiates N saved
// foundations into the raft and links each one (StorageController::LoadObjects); the baseline
// makes the same number of template copies and syncs the physics transforms, without linking.
// Both run in the loaded ocean scene; the raft is taken down again between iterations, outside
// the timing. BM_SaveRaft times one full Save() on the game thread with a raft of N blocks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/GameFrames.h"
#include "building/BuildingController.h"
#include "building/IBlock.h"
#include "engine/Engine.h"
#include "engine/core/Find.h"
#include "engine/physics/Physics.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"
#include "persistence/FileManager.h"
#include "storage/StorageController.h"

using namespace engine;

namespace {

constexpr int kFoundation = 21;

// N foundations in a square around the base block, edge to edge, as a saved raft.
ObjectStorage SquareRaft(int blocks) {
    ObjectStorage raft;
    const int side = static_cast<int>(std::ceil(std::sqrt(double(blocks + 1))));
    for (int i = 1; static_cast<int>(raft.blocks.size()) < blocks; ++i) {
        const float x = static_cast<float>(i % side - side / 2) * 1.5f;
        const float z = static_cast<float>(i / side - side / 2) * 1.5f;
        if (x == 0 && z == 0) continue;
        raft.blocks.emplace_back(kFoundation, Vector3{x, 0.05f, z}, Vector3{0, 0, 0}, 0, UnitTransform());
    }
    return raft;
}

BuildingController* Raft() { return FindObjectOfType<BuildingController>(); }

// Every child of the raft except the base block.
void TakeDown() {
    BuildingController* raft = Raft();
    Transform* root = raft->transform();
    std::vector<GameObject*> children;
    std::vector<IBlock*> blocks;
    for (int i = 0; i < root->childCount(); ++i) {
        GameObject* go = root->GetChild(i)->gameObject();
        if (go->CompareTag(StorageController::IgnoreSaveTag)) continue;
        children.push_back(go);
        if (IBlock* block = go->GetComponent<IBlock>(); block && raft->Contains(block)) blocks.push_back(block);
    }
    if (!blocks.empty()) raft->RemoveBlocks(blocks);
    for (GameObject* go : children) DestroyImmediate(go);
}

bool Prepare(benchmark::State& state, int blocks) {
    if (!bench::LoadGame() || !StorageController::Instance()) {
        state.SkipWithError("the ocean scene did not load");
        return false;
    }
    FileManager::SaveObjects(SquareRaft(blocks));
    return true;
}

void BM_LoadRaft(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    if (!Prepare(state, blocks)) return;
    StorageController& storage = *StorageController::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        TakeDown();
        state.ResumeTiming();
        benchmark::DoNotOptimize(storage.LoadObjects());
    }
    state.SetComplexityN(blocks);
}
BENCHMARK(BM_LoadRaft)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_LoadRaftBaseline(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    if (!Prepare(state, blocks)) return;
    const ObjectStorage raft = SquareRaft(blocks);
    const GameObject* original = FindObjectOfType<UI_Inventory>()->GetItem(kFoundation)->gameObject();
    for (auto _ : state) {
        state.PauseTiming();
        TakeDown();
        Transform* root = Raft()->transform();
        state.ResumeTiming();
        for (const ObjectTransform& saved : raft.blocks) {
            GameObject* copy = Instantiate(original, root);
            copy->transform()->set_localPosition(saved.Position());
            copy->transform()->set_localEulerAngles(saved.Rotation());
        }
        Physics::SyncTransforms();
    }
}
BENCHMARK(BM_LoadRaftBaseline)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_SaveRaft(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    if (!Prepare(state, blocks)) return;
    StorageController& storage = *StorageController::Instance();
    storage.LoadObjects();
    for (auto _ : state) benchmark::DoNotOptimize(storage.Save());
}
BENCHMARK(BM_SaveRaft)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
