// The inventory's costs: units picked up into a nearly full inventory (what every caught
// resource costs; timed in batches of kPickupBatch, so one pickup's code alignment does not
// decide the ratio), refilling a full inventory unit by unit (what loading a save does, one pickup
// per saved unit) and one frame of its per-frame aiming with a bunch in view. Each has a baseline
// measured in the same run: the pickups against a plain loop over 60 structs that finds the first
// stack with room and writes the new count as text (what the slot's redraw does), the refill against first-fit stacking over plain arrays that writes each
// touched count once, the frame against the same scene and interface in which the inventory is
// switched off and one component makes the same ray cast and the same button request by hand.
// The pickup pair also reports the heap allocations per pickup, which must be none.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "content/items/InventoryUi.h"
#include "content/items/ItemContent.h"
#include "engine/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/io/DataFolder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsBunch.h"

using namespace engine;

namespace {

constexpr int kSlots = 60;
// Pickups per timed round of the nearly-full pair.
constexpr int kPickupBatch = 1000;

// A scene with a camera looking at a floating bunch 3 m ahead and the action button.
void BuildAimScene() {
    Runtime& rt = Runtime::Get();
    rt.Reset();
    rt.CreateScene("Bench", 0);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->set_tag("MainCamera");
    eye->AddComponent<Camera>();
    GameObject* bunch = GameObject::Create("Bundle");
    bunch->transform()->set_position({0, 0, 3});
    bunch->AddComponent<BoxCollider>();
    bunch->AddComponent<UI_ItemsBunch>()->bunches = {ItemBunch(0, 2, 2)};
}

Transform* MakeCanvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    return canvas->transform();
}

UI_Inventory* BuildInventory() {
    static bool loaded = [] {
        std::string problem;
        return content::LoadItemCatalogue(problem);
    }();
    if (!loaded) return nullptr;
    GameObject* root = content::BuildInventoryUi(MakeCanvas(), nullptr, kSlots);
    return root->GetComponent<UI_Inventory>();
}

// The least a per-frame aim needs: one ray from the camera, one request to the button.
class HandAimer : public Component {
public:
    void Update() override {
        Transform* eye = Camera::main()->transform();
        RaycastHit hit;
        if (Physics::Raycast(eye->position(), eye->forward(), hit) && hit.collider() &&
            hit.collider()->gameObject()->GetComponent<UI_ItemsBunch>()) {
            request = UpdateImageRequest("take", EPriority::Ultimate, hit.collider()->gameObject());
            Post(this, GameEvents::MULTIBUTTON_SAFEADD, &request);
        }
    }
    UpdateImageRequest request;
};

}  // namespace

// 59 full stacks and one slot at the end that fills up and is emptied again: every unit has to
// pass every stack to find room, and every unit changes the count the last slot shows, so each
// pickup redraws it.
static void BM_PickupItemNearlyFull(benchmark::State& state) {
    Runtime::Get().Reset();
    Runtime::Get().CreateScene("Bench", 0);
    UI_Inventory* inventory = BuildInventory();
    if (!inventory) {
        state.SkipWithError("the item catalogue did not load");
        return;
    }
    Runtime::Get().Step(1.0 / 60.0);
    const int id = 0;
    const int maxStack = inventory->GetItem(id)->maxStack;
    for (int slot = 0; slot < kSlots - 1; ++slot)
        for (int n = 0; n < maxStack; ++n) inventory->PickupItem(id);
    inventory->UpdateInventoryUI();
    const int last = kSlots - 1;
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        for (int n = 0; n < kPickupBatch; ++n) {
            // A full last slot is emptied; the next unit starts it again at 1, a count it does
            // not show, so the redraw runs every time.
            if (inventory->allSlotsStack(last) == maxStack) inventory->ClearSlot(last);
            benchmark::DoNotOptimize(inventory->PickupItem(id));
        }
    }
    const double pickups = static_cast<double>(state.iterations()) * kPickupBatch;
    state.counters["allocs_per_pickup"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) / pickups);
    state.SetItemsProcessed(state.iterations() * kPickupBatch);
    Runtime::Get().Reset();
}
BENCHMARK(BM_PickupItemNearlyFull);

static void BM_PickupScanBaseline(benchmark::State& state) {
    struct Slot {
        int id, count, maxStack;
    };
    std::vector<Slot> slots(kSlots, Slot{0, 64, 64});
    slots.back() = Slot{-1, 0, 0};
    std::string shown;
    shown.reserve(16);
    const int id = 0;
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        for (int n = 0; n < kPickupBatch; ++n) {
            if (slots.back().count == 64) slots.back() = Slot{-1, 0, 0};
            for (Slot& s : slots) {
                if (s.id == -1 || (s.id == id && s.count < s.maxStack)) {
                    s.id = id;
                    s.maxStack = 64;
                    ++s.count;
                    // The count written as the slot's text, as the redraw does.
                    shown.assign(std::to_string(s.count));
                    break;
                }
            }
            benchmark::DoNotOptimize(shown.data());
            benchmark::ClobberMemory();
        }
    }
    const double pickups = static_cast<double>(state.iterations()) * kPickupBatch;
    state.counters["allocs_per_pickup"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) / pickups);
    state.SetItemsProcessed(state.iterations() * kPickupBatch);
}
BENCHMARK(BM_PickupScanBaseline);

static void BM_InventoryRefill60(benchmark::State& state) {
    Runtime::Get().Reset();
    Runtime::Get().CreateScene("Bench", 0);
    UI_Inventory* inventory = BuildInventory();
    if (!inventory) {
        state.SkipWithError("the item catalogue did not load");
        return;
    }
    Runtime::Get().Step(1.0 / 60.0);
    const int units = kSlots * inventory->GetItem(0)->maxStack;
    for (auto _ : state) {
        for (int i = 0; i < inventory->SlotCount(); ++i) inventory->ClearSlot(i);
        for (int n = 0; n < units; ++n) inventory->PickupItem(0);
        benchmark::DoNotOptimize(inventory->Slots().At(0));
    }
    state.SetItemsProcessed(state.iterations() * units);
    Runtime::Get().Reset();
}
BENCHMARK(BM_InventoryRefill60)->Unit(benchmark::kMillisecond);

static void BM_InventoryRefill60Baseline(benchmark::State& state) {
    const int maxStack = 64;
    const int units = kSlots * maxStack;
    std::vector<int> ids(kSlots, -1), counts(kSlots, 0);
    std::vector<std::string> texts(kSlots);
    for (auto _ : state) {
        std::fill(ids.begin(), ids.end(), -1);
        std::fill(counts.begin(), counts.end(), 0);
        for (int n = 0; n < units; ++n) {
            for (int i = 0; i < kSlots; ++i) {
                if (ids[i] == -1 || (ids[i] == 0 && counts[i] < maxStack)) {
                    ids[i] = 0;
                    texts[i] = std::to_string(++counts[i]);
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(texts.data());
    }
    state.SetItemsProcessed(state.iterations() * units);
}
BENCHMARK(BM_InventoryRefill60Baseline)->Unit(benchmark::kMillisecond);

static void BM_InventoryAimFrame(benchmark::State& state) {
    BuildAimScene();
    if (!BuildInventory()) {
        state.SkipWithError("the item catalogue did not load");
        return;
    }
    content::BuildActionButton(MakeCanvas());
    Runtime& rt = Runtime::Get();
    rt.Step(1.0 / 60.0);
    rt.Step(1.0 / 60.0);
    for (auto _ : state) {
        rt.Step(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    rt.Reset();
}
BENCHMARK(BM_InventoryAimFrame);

static void BM_InventoryAimFrameBaseline(benchmark::State& state) {
    BuildAimScene();
    // The same interface, with the inventory's own frame work switched off.
    UI_Inventory* inventory = BuildInventory();
    if (!inventory) {
        state.SkipWithError("the item catalogue did not load");
        return;
    }
    inventory->set_enabled(false);
    content::BuildActionButton(MakeCanvas());
    GameObject::Create("Aimer")->AddComponent<HandAimer>();
    Runtime& rt = Runtime::Get();
    rt.Step(1.0 / 60.0);
    rt.Step(1.0 / 60.0);
    for (auto _ : state) {
        rt.Step(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    rt.Reset();
}
BENCHMARK(BM_InventoryAimFrameBaseline);
