#pragma once
// Engine-private: what the engine's own classes tell the runtime as objects and components come
// and go, and the runtime state they read. GameObject, Component and Transform report attaching,
// activation, enabling, destroying and moving in the hierarchy; the template registry and
// Instantiate build hierarchies with activation deferred; SceneManager asks for scene loads; Time
// and the timed calls read the clock. Nothing outside engine/ includes this (the include check
// says so), so the front end and game code see only Runtime's public calls.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

struct RuntimeBookkeeping {
    // A component was attached to its object (AddComponent, Instantiate).
    static void Attached(Component* c) { Runtime::Get().Attached(c); }
    // An object's active state in the hierarchy may have changed: wake, enable or disable.
    static void RefreshActivation(GameObject* go) { Runtime::Get().RefreshActivation(go); }
    static void ComponentEnabledChanged(Component* c) { Runtime::Get().ComponentEnabledChanged(c); }
    static void QueueDestroy(Object* o, float delay) { Runtime::Get().QueueDestroy(o, delay); }
    static void DestroyNow(Object* o) { Runtime::Get().DestroyNow(o); }
    // A component's destructor: forget its frame-list places.
    static void ComponentGone(Component* c) { Runtime::Get().ComponentGone(c); }
    static void AddRoot(std::unique_ptr<GameObject> go, Scene* scene) { Runtime::Get().AddRoot(std::move(go), scene); }
    static std::unique_ptr<GameObject> DetachFromOwner(GameObject* go) { return Runtime::Get().DetachFromOwner(go); }
    static void MoveToPersistent(GameObject* root) { Runtime::Get().MoveToPersistent(root); }
    static void HierarchyChanged() { Runtime::Get().HierarchyChanged(); }

    // Where new root objects go; the template registry points this at its hidden storage.
    static Scene* creationScene() { return Runtime::Get().creationScene(); }
    static void set_creationScene(Scene* scene) { Runtime::Get().set_creationScene(scene); }
    static Scene* creationSceneOverride() { return Runtime::Get().creationSceneOverride(); }

    // While deferred, new components are not woken; EndDeferredActivation wakes the given roots'
    // hierarchies in order (scene loads and Instantiate).
    static void BeginDeferredActivation() { Runtime::Get().BeginDeferredActivation(); }
    static void EndDeferredActivation(const std::vector<GameObject*>& roots) { Runtime::Get().EndDeferredActivation(roots); }

    // A scene change, applied at the end of the frame.
    static void RequestSceneLoad(std::string name, int buildIndex, Runtime::SceneBuilder builder,
                                 std::function<void()> loaded) {
        Runtime::Get().RequestSceneLoad(std::move(name), buildIndex, std::move(builder), std::move(loaded));
    }

    // The routines and timed calls of every component.
    static Scheduler& scheduler() { return Runtime::Get().scheduler(); }
    // The clock that Time reads.
    static Runtime::Clock& clock() { return Runtime::Get().clock; }
};

}  // namespace engine
