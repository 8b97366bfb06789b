/*
 * Runs the frame loop over trees of owned objects. Step advances the clock, runs waiting Start
 * calls, the fixed-rate passes and the per-frame passes, and leaves destruction, list compaction
 * and a requested scene change to the end of the frame. Activation changes meet in SetLive, which
 * calls OnEnable and queues Start; RunStarts then puts the component on the phase lists that
 * RunPhase walks. Leaving a list only nulls the entry, so callbacks can drop components while a
 * pass is running. Callbacks may also delete or deactivate objects, so the activation and
 * destruction walks work on copied lists of Ref handles and test them again.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/EngineSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Tolerance for comparing accumulated times: with a fixed step of 0.02, an accumulator at
// 0.0199995 already counts as a full step.
constexpr double kEpsilon = 1e-6;

// The scheduler's test for whether an owner may run. An owner that is not a component, or is null,
// passes. The enabled flag is not consulted, so disabling a component alone does not fail this
// test.
bool OwnerCanRun(Object* owner) {
    auto* c = dynamic_cast<Component*>(owner);
    if (!c) return true;
    return c->gameObject() && c->gameObject()->activeInHierarchy() && !c->isBeingDestroyed();
}

// One failing component must not take the frame down with it.
template <class F>
void Guarded(Component* c, const char* moment, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(moment) + " of a component on \"" + (c->gameObject() ? c->gameObject()->name() : "?") +
                   "\" failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(moment) + " of a component failed with an unknown error");
    }
}
}  // namespace

Runtime& Runtime::Get() {
    // Never destroyed: objects owned by other statics may still leave it at exit.
    static auto* runtime = new Runtime();
    return *runtime;
}

// The returned reference points into a vector that a later call may reallocate, so use it at once
// and do not keep it. New entries hold -1, meaning "not on this list".
std::array<int32_t, 3>& Runtime::phaseSlot(const Component* c) {
    size_t slot = c->slot();
    // Growth at least doubles the table: with 8 entries, slot 8 gives max(9, 16) = 16.
    if (slot >= phaseSlots_.size()) phaseSlots_.resize(std::max<size_t>(slot + 1, phaseSlots_.size() * 2), {-1, -1, -1});
    return phaseSlots_[slot];
}

// A slot beyond the table has no indexed places to clear, and RemoveFromPhases would grow the
// table just to find that out. Such a component can still be on the OnGUI list, which uses a flag
// instead of an index.
void Runtime::ComponentGone(Component* c) {
    if (c->slot() < phaseSlots_.size()) RemoveFromPhases(c);
    else RemoveFromGui(c);
}

// The persistent scene is kept outside scenes_, which is why a scene load, which empties scenes_,
// leaves its objects alone.
Runtime::Runtime()
    : scheduler_(&OwnerCanRun), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      systems_(EngineSystemsInOrder()) {}

Scene* Runtime::EnsureActiveScene() {
    if (!active_) return CreateScene("Untitled", -1);
    return active_;
}

// Scenes that are already loaded stay loaded; only active_ moves to the new one. The returned
// pointer survives growth of scenes_ because the vector holds unique_ptrs.
Scene* Runtime::CreateScene(std::string name, int buildIndex) {
    HierarchyChanged();
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    active_ = scenes_.back().get();
    return active_;
}

std::vector<Scene*> Runtime::loadedScenes() const {
    std::vector<Scene*> out;
    if (active_) out.push_back(active_);
    for (const auto& s : scenes_)
        if (s.get() != active_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

// Returns false to stop the entire walk. An inactive object that is skipped returns true, so its
// siblings are still visited, while its own subtree is left out.
static bool VisitTree(GameObject* go, const std::function<bool(GameObject*)>& f, bool includeInactive) {
    if (!includeInactive && !go->activeInHierarchy()) return true;
    if (!f(go)) return false;
    // The index and the size are read afresh each time, because f may add children and reallocate
    // the vector.
    for (size_t i = 0; i < go->children().size(); ++i)
        if (!VisitTree(go->children()[i].get(), f, includeInactive)) return false;
    return true;
}

void Runtime::ForEachObject(const std::function<bool(GameObject*)>& f, bool includeInactive) const {
    for (Scene* s : loadedScenes())
        for (size_t i = 0; i < s->roots_.size(); ++i)
            if (!VisitTree(s->roots_[i].get(), f, includeInactive)) return;
}

void Runtime::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}
void Runtime::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---- activation --------------------------------------------------------------------------

void Runtime::Attached(Component* c) {
    HierarchyChanged();
    GameObject* go = c->gameObject_;
    // Nothing is lost by returning here: Wake gives the component its Awake later, from
    // EndDeferredActivation or when RefreshActivation turns the object on.
    if (deferDepth_ > 0 || !go->activeInHierarchy_) return;
    Ref<Component> keep(c);
    if (!c->awoken_) {
        // Set before the call, so an Awake that switches its own object off and on again, and so
        // reaches Wake, does not run a second time.
        c->awoken_ = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
    }
    // Awake may have deleted, disabled or deactivated the component, or already caused it to be
    // enabled, so each condition is read again. The handle comes first because c may no longer
    // exist.
    if (keep && go->activeInHierarchy_ && c->enabled_ && !c->destroying_ && !c->enableCalled_) SetLive(c, true);
}

void Runtime::Wake(GameObject* root) {
    // Hierarchy order: an object's components, then its children, each child completely.
    Ref<GameObject> go(root);
    if (!go || !root->activeInHierarchy_ || root->destroying_) return;
    // Awake and OnEnable can add components and reallocate components_, so the loop walks a copy.
    // A component added meanwhile is woken by its own Attached call.
    std::vector<Ref<Component>> comps;
    comps.reserve(root->components_.size());
    for (auto& c : root->components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || !go || !root->activeInHierarchy_) break;
        if (!c->awoken_) {
            c->awoken_ = true;
            Guarded(c, "Awake", [c] { c->Awake(); });
        }
        if (ref && go && root->activeInHierarchy_ && c->enabled_ && !c->destroying_ && !c->enableCalled_)
            SetLive(c, true);
    }
    // A callback may have deleted the object, so the handle is tested before root is used again.
    if (!go) return;
    std::vector<Ref<GameObject>> kids;
    for (auto& k : root->children_) kids.emplace_back(k.get());
    for (auto& k : kids)
        if (GameObject* child = k.get()) Wake(child);
}

void Runtime::RefreshActivation(GameObject* root) {
    // First settle the flags of the whole subtree, then run callbacks: callbacks then always see
    // a consistent hierarchy.
    HierarchyChanged();
    std::vector<Ref<GameObject>> turnedOff, turnedOn;
    // Visits parents before children and records only real changes. If an object is switched on
    // and its child has activeSelf_ false, the child goes from false to false and lands in neither
    // list.
    std::function<void(GameObject*, bool)> settle = [&](GameObject* go, bool parentActive) {
        bool now = parentActive && go->activeSelf_;
        bool was = go->activeInHierarchy_;
        go->activeInHierarchy_ = now;
        if (was && !now) turnedOff.emplace_back(go);
        if (!was && now) turnedOn.emplace_back(go);
        for (auto& child : go->children_) settle(child.get(), now);
    };
    GameObject* parent = root->ParentObject();
    settle(root, parent ? parent->activeInHierarchy_ : true);
    // While activation is deferred the flags are already correct, but the callbacks wait for
    // EndDeferredActivation.
    if (deferDepth_ > 0) return;

    for (auto& ref : turnedOff) {
        GameObject* go = ref.get();
        if (!go) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : go->components_) comps.emplace_back(c.get());
        for (auto& cref : comps) {
            Component* c = cref.get();
            if (!c) continue;
            // An earlier OnDisable may have switched the object back on, so the flag is read again
            // before each component is turned off.
            if (c->enableCalled_ && !go->activeInHierarchy_) SetLive(c, false);
            // Routines stop even for components that were not enabled. ComponentEnabledChanged, in
            // contrast, leaves them running when just the component is disabled.
            if (!go->activeInHierarchy_) scheduler_.StopAllOf(c);
        }
    }
    // The first entry is the topmost object, as settle goes from parent to child, and Wake
    // descends to the others by itself.
    if (!turnedOn.empty())
        if (GameObject* top = turnedOn.front().get()) Wake(top);
}

void Runtime::ComponentEnabledChanged(Component* c) {
    HierarchyChanged();
    GameObject* go = c->gameObject_;
    if (deferDepth_ > 0 || !go) return;
    // Requiring awoken_ keeps OnEnable from running before Awake; a component not yet awake is
    // enabled by Wake afterwards.
    bool shouldLive = c->enabled_ && go->activeInHierarchy_ && c->awoken_ && !c->destroying_;
    if (shouldLive && !c->enableCalled_) SetLive(c, true);
    else if (!shouldLive && c->enableCalled_) SetLive(c, false);
}

// Keeps OnEnable and OnDisable paired through enableCalled_. Callers check that flag first, so a
// component is not switched to the state it is already in.
void Runtime::SetLive(Component* c, bool live) {
    if (live) {
        c->enableCalled_ = true;
        Ref<Component> keep(c);
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
        // OnEnable may have disabled the component again. The nested call has then lowered the
        // flag and run OnDisable, so it must not be queued or listed here.
        if (!keep || !c->enableCalled_) return;
        if (!c->started_) {
            // Enabling, disabling and enabling again before the first Start leaves a single entry
            // in the queue.
            if (!c->startQueued_) {
                c->startQueued_ = true;
                pendingStarts_.emplace_back(c);
            }
        } else {
            AddToPhases(c);
        }
        return;
    }
    c->enableCalled_ = false;
    // Taken off the lists before OnDisable runs, so a pass in progress already finds a null in its
    // place.
    RemoveFromPhases(c);
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

// The FixedUpdate, Update and LateUpdate lists know each member's place; the interface pass is
// short and searched instead, which keeps every component one index smaller.
static constexpr int kIndexedPhases = 3;
static constexpr int kGui = static_cast<int>(Phase::OnGUI);

void Runtime::AddToPhases(Component* c) {
    for (int p = 0; p < kIndexedPhases; ++p) {
        // Each bit stands for one phase number: a skipPhases_ of 5 (binary 101) skips lists 0 and
        // 2 and joins list 1.
        if (c->skipPhases_ & (1u << p)) continue;
        // A place of 0 or more means it is already listed, which makes a repeated call harmless.
        if (phaseSlot(c)[p] >= 0) continue;
        phaseSlot(c)[p] = static_cast<int32_t>(phases_[p].size());
        phases_[p].push_back(c);
    }
    if (!(c->skipPhases_ & (1u << kGui)) && !c->inGuiList_) {
        c->inGuiList_ = true;
        phases_[kGui].push_back(c);
    }
}

void Runtime::RemoveFromGui(Component* c) {
    if (!c->inGuiList_) return;
    c->inGuiList_ = false;
    auto& list = phases_[kGui];
    auto it = std::find(list.begin(), list.end(), c);
    // Nulled and not erased, because erasing would shift the entries under a running pass.
    if (it != list.end()) *it = nullptr;
    phaseDirty_[kGui] = true;
}

// Uses the stored index, so no search is needed for the three indexed lists. If the component is
// added again in the same frame it gets a new place at the end, and the null stays until
// CompactPhases.
void Runtime::RemoveFromPhases(Component* c) {
    for (int p = 0; p < kIndexedPhases; ++p) {
        int32_t i = phaseSlot(c)[p];
        if (i < 0) continue;
        phases_[p][i] = nullptr;
        phaseSlot(c)[p] = -1;
        phaseDirty_[p] = true;
    }
    RemoveFromGui(c);
}

size_t Runtime::passSize(Phase phase) const {
    const auto& list = phases_[static_cast<int>(phase)];
    // Nulls can linger until the next compaction, so the list's size would count too many.
    return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const Component* c) { return c != nullptr; }));
}

// Closes the gaps while keeping the order, and rewrites the stored places: [A, null, B] becomes
// [A, B] and B's place goes from 2 to 1. It moves entries, so it must not run while a pass is
// walking a list.
void Runtime::CompactPhases() {
    for (int p = 0; p < static_cast<int>(Phase::Count); ++p) {
        if (!phaseDirty_[p]) continue;
        auto& list = phases_[p];
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            if (p < kIndexedPhases) phaseSlot(list[i])[p] = static_cast<int32_t>(out);
            list[out++] = list[i];
        }
        list.resize(out);
        phaseDirty_[p] = false;
    }
}

// With nested builds, only the call that brings the depth to 0 wakes anything, and it wakes just
// the roots passed to it.
void Runtime::EndDeferredActivation(const std::vector<GameObject*>& roots) {
    HierarchyChanged();
    // Reset sets the depth to 0, so this check keeps a later call from making it negative.
    if (deferDepth_ > 0) --deferDepth_;
    if (deferDepth_ > 0) return;
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs) {
        GameObject* go = r.get();
        if (!go) continue;
        GameObject* parent = go->ParentObject();
        // Flags were settled while building; settle again in case the parent changed since.
        std::function<void(GameObject*, bool)> settle = [&](GameObject* g, bool parentActive) {
            g->activeInHierarchy_ = parentActive && g->activeSelf_;
            for (auto& child : g->children_) settle(child.get(), g->activeInHierarchy_);
        };
        settle(go, parent ? parent->activeInHierarchy_ : true);
        Wake(go);
    }
}

// ---- frame -----------------------------------------------------------------------------

void Runtime::RunStarts() {
    // A Start can enable further components, which are handled in the next round of the same call.
    // The limit of 64 stops an endless chain from hanging the frame; what is left waits for the
    // next call.
    for (int round = 0; round < 64 && !pendingStarts_.empty(); ++round) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStarts_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared before the checks below, so a component that was disabled while waiting can
            // be queued again when it is next enabled.
            c->startQueued_ = false;
            if (!c->enableCalled_ || c->started_ || c->destroying_) continue;
            c->started_ = true;
            Guarded(c, "Start", [c] { c->Start(); });
            // Joining the lists after Start ensures that no frame method runs before it. If Start
            // disabled and re-enabled the component, SetLive has listed it already and AddToPhases
            // skips it.
            if (ref && c->enableCalled_) AddToPhases(c);
        }
    }
}

template <void (Component::*Method)()>
static void RunList(std::vector<Component*>& list) {
    // Components added during the pass join it next frame; removed ones leave a null behind.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Read by index, since a callback may append to this same vector and reallocate it.
        Component* c = list[i];
        if (!c) continue;
        try {
            (c->*Method)();
        } catch (const std::exception& e) {
            Log::Error(std::string("A frame method of a component on \"") + c->name() + "\" failed: " + e.what());
        } catch (...) {
            Log::Error("A frame method of a component failed with an unknown error");
        }
    }
}

void Runtime::RunPhase(Phase phase) {
    auto& list = phases_[static_cast<int>(phase)];
    switch (phase) {
        case Phase::FixedUpdate: RunList<&Component::FixedUpdate>(list); break;
        case Phase::Update: RunList<&Component::Update>(list); break;
        case Phase::LateUpdate: RunList<&Component::LateUpdate>(list); break;
        case Phase::OnGUI: RunList<&Component::OnGUI>(list); break;
        case Phase::Count: break;
    }
}

void Runtime::Step(double realDeltaSeconds) {
    // A single NaN added to the clock would stay in it for good, so bad input becomes a frame of
    // zero length that still runs every pass.
    if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0) realDeltaSeconds = 0;
    Clock& c = clock;
    c.realtime += realDeltaSeconds;
    // The cap limits how many fixed steps a long stall can cause. With the default limits, a stall
    // of 1 s adds 1 s to realtime but about 0.333 s to unscaledTime, so at time scale 1 it yields
    // about 16 steps of 0.02 s.
    c.unscaledDeltaTime = static_cast<float>(std::min<double>(realDeltaSeconds, c.maximumDeltaTime));
    c.deltaTime = c.unscaledDeltaTime * c.timeScale;
    c.unscaledTime += c.unscaledDeltaTime;
    c.time += c.deltaTime;
    ++c.frameCount;
    RoutineClock::time = c.time;
    RoutineClock::realtime = c.realtime;
    RoutineClock::frame = static_cast<uint64_t>(c.frameCount);
    EnsureActiveScene();

    MainThread::Drain();
    RunStarts();

    // Physics steps at a fixed rate, catching up with the scaled time of this frame.
    c.fixedAccumulator += c.deltaTime;
    // A deltaTime of 0.05 with steps of 0.02 runs two steps and carries 0.01 over; the next such
    // frame has 0.06 and runs three.
    while (c.fixedAccumulator + kEpsilon >= c.fixedDeltaTime) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        ++RoutineClock::fixedSteps;
        inFixed_ = true;
        RunPhase(Phase::FixedUpdate);
        for (auto* s : systems_) s->OnFixedStep(c.fixedDeltaTime);
        scheduler_.FixedPass();
        inFixed_ = false;
        // Components enabled during this step get their Start now and take part in the next step
        // of the same frame.
        RunStarts();
    }
    // The tolerance can let a step run slightly early and leave a tiny negative remainder, which
    // is dropped.
    if (c.fixedAccumulator < 0) c.fixedAccumulator = 0;

    RunStarts();
    RunPhase(Phase::Update);
    scheduler_.FramePass();
    for (auto* s : systems_) s->OnUpdate(c.deltaTime);
    RunPhase(Phase::LateUpdate);
    for (auto* s : systems_) s->OnLateFrame();
    inGui_ = true;
    RunPhase(Phase::OnGUI);
    inGui_ = false;
    scheduler_.EndOfFramePass();
    // The order matters: destruction leaves nulls in the lists, compaction removes them now that
    // no pass is running, and the scene change comes after both. The new scene's Awake and
    // OnEnable run in this frame, its Start calls in the next Step.
    ProcessDestroyQueue();
    CompactPhases();
    ApplySceneLoad();
    for (auto* s : systems_) s->OnEndOfFrame();
    InputFeed::EndFrame();
}

// ---- destruction -----------------------------------------------------------------------

void Runtime::QueueDestroy(Object* o, float delay) {
    if (!o) return;
    // A delay that is NaN, infinite or negative counts as none.
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    if (delay <= 0) {
        HierarchyChanged();
        // Only the object itself is marked here; its subtree is marked when DestroyObjectTree
        // runs. Objects with a delay stay unmarked until they are due.
        if (auto* go = dynamic_cast<GameObject*>(o)) go->destroying_ = true;
        else if (auto* comp = dynamic_cast<Component*>(o)) {
            if (comp->isTransform_) {
                Log::Warning("Destroying the transform of \"" + comp->gameObject()->name() +
                             "\" is not possible; destroy the object instead");
                return;
            }
            comp->destroying_ = true;
        }
    }
    // The due time is on the scaled clock: at time 10 a delay of 2.5 falls due at 12.5, and a time
    // scale of 0 holds it back.
    destroyQueue_.emplace_back(clock.time + delay, Ref<Object>(o));
}

void Runtime::ProcessDestroyQueue() {
    // OnDestroy can queue more objects without a delay; they go in the next round of the same
    // frame, up to 64 rounds.
    for (int round = 0; round < 64; ++round) {
        std::vector<Ref<Object>> due;
        // Entries still waiting for a live object stay in front in their order; the tail holds
        // those that are due or whose object is already gone.
        auto it = std::stable_partition(destroyQueue_.begin(), destroyQueue_.end(), [&](const auto& e) {
            return !(e.first <= clock.time + kEpsilon) && e.second;
        });
        for (auto i = it; i != destroyQueue_.end(); ++i)
            if (i->second) due.push_back(i->second);
        // Erased before any callback runs, because callbacks can append to destroyQueue_ and
        // invalidate the iterators.
        destroyQueue_.erase(it, destroyQueue_.end());
        if (due.empty()) return;
        for (auto& ref : due)
            if (Object* o = ref.get()) DestroyNow(o);
    }
}

void Runtime::DestroyNow(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyObjectTree(go);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
}

void Runtime::DestroyComponentNow(Component* c) {
    // The removing_ flag stops an OnDestroy that destroys its own component from entering again. A
    // transform goes only together with its object.
    if (c->isTransform_ || c->removing_) return;
    HierarchyChanged();
    c->removing_ = true;
    c->destroying_ = true;
    Ref<Component> keep(c);
    if (c->enableCalled_) SetLive(c, false);
    scheduler_.StopAllOf(c);
    scheduler_.CancelTimedCalls(c, {});
    // OnDestroy is the counterpart of Awake, so a component that was never woken does not get it.
    if (keep && c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    if (!keep) return;
    GameObject* go = c->gameObject_;
    auto& list = go->components_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
            // Held in a local so that the destructor runs only after both lists have been
            // shortened.
            std::unique_ptr<Component> dying = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            // cloners_ runs parallel to components_, so the same index must leave both.
            go->cloners_.erase(go->cloners_.begin() + static_cast<long>(i));
            RemoveFromPhases(dying.get());
            return;   // `dying` deletes the component here
        }
}

// Works in separate passes: everything in the subtree is disabled, then OnDestroy runs, and only
// then is memory freed. An OnDestroy can therefore still reach its neighbours, all of which have
// been through the disabling pass.
void Runtime::DestroyObjectTree(GameObject* root) {
    if (root->removing_) return;
    // Mark the whole subtree first so callbacks see it as going away.
    std::vector<Ref<GameObject>> order;
    std::function<void(GameObject*)> mark = [&](GameObject* go) {
        go->destroying_ = true;
        go->removing_ = true;
        order.emplace_back(go);
        for (auto& child : go->children_) mark(child.get());
    };
    mark(root);
    for (auto& ref : order) {
        GameObject* go = ref.get();
        if (!go) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : go->components_) comps.emplace_back(c.get());
        for (auto& cref : comps)
            if (Component* c = cref.get()) {
                c->destroying_ = true;
                if (c->enableCalled_) SetLive(c, false);
                scheduler_.StopAllOf(c);
                scheduler_.CancelTimedCalls(c, {});
            }
    }
    for (auto& ref : order) {
        GameObject* go = ref.get();
        if (!go) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : go->components_) comps.emplace_back(c.get());
        for (auto& cref : comps)
            if (Component* c = cref.get(); c && c->awoken_ && !c->removing_) {
                c->removing_ = true;
                Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
    }
    // The phase lists hold raw pointers, so the places are given up before the objects are freed.
    for (auto& ref : order)
        if (GameObject* go = ref.get())
            for (auto& c : go->components_) RemoveFromPhases(c.get());
    if (GameObject* go = order.front().get()) {
        // Each object owns its children, so releasing the root frees the whole subtree. It leaves
        // its owner's list first, so that list no longer holds it while destructors run.
        std::unique_ptr<GameObject> dying = DetachFromOwner(go);
        dying.reset();
    }
    HierarchyChanged();
}

// ---- ownership -------------------------------------------------------------------------

void Runtime::AddRoot(std::unique_ptr<GameObject> go, Scene* scene) {
    HierarchyChanged();
    // The fields are set before the last line, which moves go away. No activation flags change and
    // no callbacks run here.
    go->scene_ = scene;
    go->transform_->parent_ = nullptr;
    scene->roots_.push_back(std::move(go));
}

// Hands ownership to the caller; dropping the result deletes the object. Returns null if no owner
// lists it. The transform's parent_ is left as it was, and AddRoot clears it.
std::unique_ptr<GameObject> Runtime::DetachFromOwner(GameObject* go) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (Transform* p = go->transform_->parent_) list = &p->gameObject()->children_;
    else if (go->scene_) list = &go->scene_->roots_;
    if (!list) return nullptr;
    HierarchyChanged();
    // From the back: tearing a scene down removes its last roots first.
    for (size_t i = list->size(); i-- > 0;)
        if ((*list)[i].get() == go) {
            std::unique_ptr<GameObject> out = std::move((*list)[i]);
            list->erase(list->begin() + static_cast<long>(i));
            go->scene_ = nullptr;
            return out;
        }
    return nullptr;
}

void Runtime::MoveToPersistent(GameObject* go) {
    if (go->transform_->parent_) {
        Log::Warning("DontDestroyOnLoad works on root objects; \"" + go->name() + "\" was moved to the root");
        go->transform_->SetParent(nullptr, WorldPose::Keep);
    }
    if (go->scene_ == persistent_.get()) return;
    auto owned = DetachFromOwner(go);
    // Only the owner changes, so the object gets no callbacks from this move.
    if (owned) AddRoot(std::move(owned), persistent_.get());
}

// ---- scenes ----------------------------------------------------------------------------

void Runtime::RequestSceneLoad(std::string name, int buildIndex, SceneBuilder builder, std::function<void()> loaded) {
    // A second request before the end of the frame replaces the first, whose builder and loaded
    // callback then never run.
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{std::move(name), buildIndex, std::move(builder), std::move(loaded)});
}

void Runtime::ApplySceneLoad() {
    if (!pendingLoad_) return;
    // Taken out first, so a load requested by a callback or the builder below is kept for the next
    // frame.
    std::unique_ptr<PendingLoad> load = std::move(pendingLoad_);
    HierarchyChanged();
    // Unload every game scene; survivors live in the persistent scene.
    std::vector<std::unique_ptr<Scene>> old;
    // Moved out of scenes_ before the teardown, so callbacks that search through loadedScenes do
    // not find the scenes being unloaded.
    old.swap(scenes_);
    active_ = nullptr;
    for (auto& s : old) {
        while (!s->roots_.empty()) {
            GameObject* go = s->roots_.back().get();
            DestroyObjectTree(go);
            // DestroyObjectTree returns at once for an object already being removed and leaves it
            // in the list. Popping it here keeps the loop from running forever.
            if (!s->roots_.empty() && s->roots_.back().get() == go) s->roots_.pop_back();
        }
        s->loaded_ = false;
    }
    CompactPhases();
    Scene* scene = CreateScene(load->name, load->buildIndex);
    // Deferring lets the builder create the whole scene before the first Awake, so an Awake can
    // find objects that were built after its own.
    BeginDeferredActivation();
    try {
        if (load->builder) load->builder();
    } catch (const std::exception& e) {
        // After this error the load goes on: whatever was built is woken and the loaded callback
        // still runs.
        Log::Error("Building scene \"" + load->name + "\" failed: " + e.what());
    }
    EndDeferredActivation(scene->GetRootGameObjects());
    if (load->loaded) load->loaded();
}

void Runtime::Reset() {
    HierarchyChanged();
    pendingLoad_.reset();
    // The list includes the persistent scene, which is emptied here but itself kept.
    for (Scene* s : loadedScenes())
        while (!s->roots_.empty()) {
            GameObject* go = s->roots_.back().get();
            DestroyObjectTree(go);
            if (!s->roots_.empty() && s->roots_.back().get() == go) s->roots_.pop_back();
        }
    scenes_.clear();
    active_ = nullptr;
    creationScene_ = nullptr;
    // Cleared after the teardown, because OnDisable and OnDestroy can still start routines or
    // queue work.
    scheduler_.Clear();
    pendingStarts_.clear();
    destroyQueue_.clear();
    for (auto& list : phases_) list.clear();
    for (auto& d : phaseDirty_) d = false;
    phaseSlots_.clear();
    deferDepth_ = 0;
    inFixed_ = false;
    // Also restores the settings to their defaults: time scale 1 and a fixed step of 0.02 s.
    clock = Clock{};
    RoutineClock::time = RoutineClock::realtime = 0;
    RoutineClock::frame = RoutineClock::fixedSteps = 0;
    for (auto* s : systems_) s->OnReset();
}

}  // namespace engine
