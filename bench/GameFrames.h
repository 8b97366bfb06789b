#pragma once
// Loading the game as the headless front end does, and measuring its frames.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/AllocationCounter.h"

namespace bench {

// The game's first scene, loaded as the headless front end loads it, with saves and settings in a
// fresh folder of their own. `beforeLoad` runs once that folder is in place, before the scene
// loads (a developer option, say). False when the content or the scene does not load.
bool LoadGame(const std::function<bool()>& beforeLoad = nullptr);

// Runs two seconds of frames first (the scene has started, spawned its first things and settled
// its lists), then one frame per iteration, and reports the heap allocations per frame.
template <class Frame>
void MeasureFrames(benchmark::State& state, Frame&& frame) {
    for (int i = 0; i < 120; ++i) frame();
    size_t before = Allocations();
    for (auto _ : state) {
        frame();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations()));
}

}  // namespace bench
