// The costs every frame pays: a post through the event bus, one frame of many components, copying
// handles (the lists of targets that game code copies before walking them) and one headless frame
// of the whole game.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/GameFrames.h"
#include "engine/Engine.h"
#include "engine/core/Runtime.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventManagerGameObjectExtension.h"

using namespace engine;

namespace {
class Receiver : public Component {
public:
    int sum = 0;
    void OnValue(Component*, const std::any& param) { sum += std::any_cast<int>(param); }
};

class Toucher : public Component {
public:
    int touched = 0;
    void Update() override { ++touched; }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
// Not inlined: the compiler sees the only derived class here and would otherwise fold the
// "virtual" call into the loop, which no frame loop over many component types can do.
struct PlainToucher : PlainBase {
    int touched = 0;
    [[gnu::noinline]] void Update() override { ++touched; }
};
}  // namespace

static void BM_EventPost(benchmark::State& state) {
    Runtime::Get().Reset();
    Runtime::Get().CreateScene("Bench", 0);
    std::vector<Receiver*> receivers;
    for (int i = 0; i < 3; ++i) {
        auto* r = GameObject::Create("Receiver")->AddComponent<Receiver>();
        Subscribe(r, "MULTIBUTTON_SAFEADD", &Receiver::OnValue);
        receivers.push_back(r);
    }
    EventManager* bus = EventManagerGameObjectExtension::Bus();
    int value = 1;
    size_t before = bench::Allocations();
    for (auto _ : state) {
        bus->PostNotification("MULTIBUTTON_SAFEADD", nullptr, std::any(value));
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_post"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(receivers[0]->sum);
    Runtime::Get().Reset();
}
BENCHMARK(BM_EventPost);

static void BM_EventPostBaseline(benchmark::State& state) {
    using Handler = std::function<void(Component*, const std::any&)>;
    std::unordered_map<std::string, std::vector<Handler>> handlers;
    int sums[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        handlers["MULTIBUTTON_SAFEADD"].push_back([&sums, i](Component*, const std::any& p) { sums[i] += std::any_cast<int>(p); });
    const std::string name = "MULTIBUTTON_SAFEADD";
    int value = 1;
    size_t before = bench::Allocations();
    for (auto _ : state) {
        auto it = handlers.find(name);
        if (it != handlers.end())
            for (auto& h : it->second) h(nullptr, std::any(value));
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_post"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(sums[0]);
}
BENCHMARK(BM_EventPostBaseline);

static void BM_FrameUpdate10k(benchmark::State& state) {
    Runtime& rt = Runtime::Get();
    rt.Reset();
    rt.CreateScene("Bench", 0);
    std::vector<Toucher*> all;
    for (int i = 0; i < 10000; ++i) all.push_back(GameObject::Create("T")->AddComponent<Toucher>());
    rt.Step(1.0 / 60.0);   // Start runs and the components join the Update pass
    rt.Step(1.0 / 60.0);
    for (auto _ : state) {
        rt.Step(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(all[0]->touched);
    rt.Reset();
}
BENCHMARK(BM_FrameUpdate10k);

static void BM_FrameUpdate10kBaseline(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> all;
    for (int i = 0; i < 10000; ++i) all.push_back(std::make_unique<PlainToucher>());
    for (auto _ : state) {
        for (auto& p : all) p->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameUpdate10kBaseline);

// Copies and reads 10k handles, as a manager that copies its list of targets before walking it.
static void BM_HandleCopy10k(benchmark::State& state) {
    Runtime& rt = Runtime::Get();
    rt.Reset();
    rt.CreateScene("Bench", 0);
    std::vector<Ref<Toucher>> all;
    for (int i = 0; i < 10000; ++i) all.emplace_back(GameObject::Create("T")->AddComponent<Toucher>());
    for (auto _ : state) {
        std::vector<Ref<Toucher>> copy = all;
        int live = 0;
        for (const auto& ref : copy) live += ref.get() != nullptr;
        benchmark::DoNotOptimize(live);
    }
    rt.Reset();
}
BENCHMARK(BM_HandleCopy10k);

static void BM_HandleCopy10kBaseline(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainToucher>> owned;
    std::vector<PlainToucher*> all;
    for (int i = 0; i < 10000; ++i) all.push_back(owned.emplace_back(std::make_unique<PlainToucher>()).get());
    for (auto _ : state) {
        std::vector<PlainToucher*> copy = all;
        int live = 0;
        for (auto* p : copy) live += p != nullptr;
        benchmark::DoNotOptimize(live);
    }
}
BENCHMARK(BM_HandleCopy10kBaseline);

static void BM_HeadlessGameFrame(benchmark::State& state) {
    if (!bench::LoadGame()) {
        state.SkipWithError("the game's content did not load");
        return;
    }
    Runtime& rt = Runtime::Get();
    bench::MeasureFrames(state, [&rt] { rt.Step(1.0 / 60.0); });
    rt.Reset();
}
// A fixed run of 100 s of game time, so that every run meets the same spawns and collisions.
BENCHMARK(BM_HeadlessGameFrame)->Iterations(6000);

// The frame loop itself, over an empty scene: what every frame costs before any game code runs.
static void BM_HeadlessGameFrameBaseline(benchmark::State& state) {
    Runtime& rt = Runtime::Get();
    rt.Reset();
    rt.CreateScene("Bench", 0);
    bench::MeasureFrames(state, [&rt] { rt.Step(1.0 / 60.0); });
    rt.Reset();
}
BENCHMARK(BM_HeadlessGameFrameBaseline)->Iterations(6000);
