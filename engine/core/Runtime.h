#pragma once
// The runtime owns the loaded scenes, drives the frame loop and keeps the lists of components
// that take part in each frame pass. Game code rarely talks to it directly: it uses GameObject,
// Component, Time, SceneManager and the free functions. The front end and test fixtures call
// Step once per frame. What GameObject, Component, Transform and the scene loader tell the runtime
// as objects come and go is engine-private, in engine/core/RuntimeBookkeeping.h.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

// An engine service that hooks into the frame loop (physics, animation, audio, rendering).
// The engine's own systems are listed, in calling order, in one place (EngineSystems.cpp); the
// runtime makes that list when it is made itself, so a system's constructor must not ask for the
// runtime. No system registers itself.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFixedStep(float /*dt*/) {}   // after FixedUpdate: step, then deliver callbacks
    virtual void OnUpdate(float /*dt*/) {}      // after Update and the routines, before LateUpdate
    virtual void OnLateFrame() {}               // after LateUpdate, before the interface pass
    virtual void OnEndOfFrame() {}              // after the destroy queue
    virtual void OnReset() {}                   // the runtime was cleared (tests)
};

class Runtime {
public:
    static Runtime& Get();

    // Runs one frame with the given real time step (seconds). Headless callers pass a fixed step.
    void Step(double realDeltaSeconds);
    // Destroys every object of every scene at once (OnDisable/OnDestroy run), clears routines,
    // time and pending loads. Registries (templates, scene builders, systems) stay.
    void Reset();

    Scene* activeScene() const { return active_; }
    Scene* persistentScene() const { return persistent_.get(); }
    // Every loaded scene, active first, the survivors' scene last.
    std::vector<Scene*> loadedScenes() const;

    // Visits every object of the loaded scenes in hierarchy order; stops when f returns false.
    void ForEachObject(const std::function<bool(GameObject*)>& f, bool includeInactive) const;

    // Hooks from outside the engine (platform stand-ins, tests) run after the engine's own
    // systems, in the order they were added; adding one twice keeps the first place. Do not add
    // or remove a hook from inside a hook call.
    void AddSystem(EngineSystem* system);
    // Takes a system or hook out of the frame loop (a system torn down at exit).
    void RemoveSystem(EngineSystem* system);
    // Every system the frame loop calls, in calling order.
    const std::vector<EngineSystem*>& systems() const { return systems_; }

    // How many components take part in a frame pass (tests and benchmarks).
    size_t passSize(Phase phase) const;
    // How many routines (coroutines) the scheduler holds now, waiting or about to run.
    size_t routineCount() const { return scheduler_.count(); }
    // How many timed calls (Invoke, InvokeRepeating) wait now.
    size_t timedCallCount() const { return scheduler_.timedCallCount(); }

    bool inFixedStep() const { return inFixed_; }
    // True while the interface pass (OnGUI) runs; immediate-mode drawing is valid only then.
    bool inInterfacePass() const { return inGui_; }

    // Moves on whenever the shape of the loaded world may have changed: an object or component
    // added or removed, enabled or disabled, activated or deactivated, moved in the hierarchy or
    // retagged, a scene loaded. Engine caches of things found by searching the world keep the
    // version they were built at and search again once it differs.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // What builds a scene's objects when it is loaded.
    using SceneBuilder = std::function<void()>;
    // Creates an empty scene and makes it active (at start-up and in tests).
    Scene* CreateScene(std::string name, int buildIndex);

private:
    // The bookkeeping below is for the engine's own classes, through RuntimeBookkeeping
    // (engine/core/RuntimeBookkeeping.h), which names each call.
    friend struct RuntimeBookkeeping;

    Scheduler& scheduler() { return scheduler_; }
    // Scene building: while deferred, new components are not woken; EndDeferredActivation wakes
    // the given roots' hierarchies in order (scene loads and Instantiate use this).
    void BeginDeferredActivation() { ++deferDepth_; }
    void EndDeferredActivation(const std::vector<GameObject*>& roots);
    bool activationDeferred() const { return deferDepth_ > 0; }

    // Scene changes, applied at the end of the frame (SceneManager uses these).
    void RequestSceneLoad(std::string name, int buildIndex, SceneBuilder builder, std::function<void()> loaded);
    bool sceneLoadPending() const { return static_cast<bool>(pendingLoad_); }

    void HierarchyChanged() { ++hierarchyVersion_; }

    void Attached(Component* c);
    void RefreshActivation(GameObject* go);
    void ComponentEnabledChanged(Component* c);
    void QueueDestroy(Object* o, float delay);
    void DestroyNow(Object* o);
    void ComponentGone(Component* c);     // a component's destructor: forget its frame-list places
    void AddRoot(std::unique_ptr<GameObject> go, Scene* scene);
    std::unique_ptr<GameObject> DetachFromOwner(GameObject* go);
    void MoveToPersistent(GameObject* root);
    Scene* EnsureActiveScene();
    // Where new root objects go; the template registry points this at its hidden storage.
    Scene* creationScene() { return creationScene_ ? creationScene_ : EnsureActiveScene(); }
    void set_creationScene(Scene* scene) { creationScene_ = scene; }
    Scene* creationSceneOverride() const { return creationScene_; }

    // Clock state, read through Time.
    struct Clock {
        double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f;
        float timeScale = 1, maximumDeltaTime = 1.0f / 3.0f;
        double fixedAccumulator = 0;
        int frameCount = 0;
    } clock;

    Runtime();
    void Wake(GameObject* go);
    void SetLive(Component* c, bool live);
    void AddToPhases(Component* c);
    void RemoveFromPhases(Component* c);
    void RemoveFromGui(Component* c);
    std::array<int32_t, 3>& phaseSlot(const Component* c);
    void RunStarts();
    void RunPhase(Phase phase);
    void ProcessDestroyQueue();
    void ApplySceneLoad();
    void CompactPhases();
    void DestroyObjectTree(GameObject* go);
    void DestroyComponentNow(Component* c);

    Scheduler scheduler_;
    Scene* active_ = nullptr;
    Scene* creationScene_ = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes_;   // loaded game scenes
    std::unique_ptr<Scene> persistent_;
    std::vector<Component*> phases_[static_cast<int>(Phase::Count)];
    std::vector<std::array<int32_t, 3>> phaseSlots_;   // by component slot: place in each indexed list
    bool phaseDirty_[static_cast<int>(Phase::Count)] = {};
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<std::pair<double, Ref<Object>>> destroyQueue_;
    std::vector<EngineSystem*> systems_;
    int deferDepth_ = 0;
    uint64_t hierarchyVersion_ = 1;
    bool inFixed_ = false;
    bool inGui_ = false;
    struct PendingLoad {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
        std::function<void()> loaded;
    };
    std::unique_ptr<PendingLoad> pendingLoad_;
};

}  // namespace engine
