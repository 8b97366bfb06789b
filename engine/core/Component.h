#pragma once
// Components carry all behaviour. The runtime calls them at fixed moments, per object:
//   created (Awake) -> enabled (OnEnable) -> before its first frame (Start)
//   -> every physics step (FixedUpdate), then trigger and collision callbacks
//   -> every frame (Update), then routines waiting for a frame or for seconds, and timed calls
//   -> LateUpdate -> interface pass (OnGUI) -> end of frame (routines waiting for it)
//   -> the destroy queue: disabled (OnDisable) -> destroyed (OnDestroy).
// Awake runs when the component first finds its object active in the hierarchy (at once when
// added to an active object; for scenes and Instantiate, after the whole hierarchy exists).
// OnEnable/OnDisable follow "enabled and object active in hierarchy". Start runs once, before
// the first Update, only while enabled. Deactivating an object stops the routines of its
// components; disabling a component does not.
//
// Frame passes: a component takes part in FixedUpdate, Update, LateUpdate and OnGUI only when its
// class, or a class between it and Component, overrides that method. AddComponent<T> decides this
// from T when the component is added, so a pass never visits a component with nothing to do
// there, and Component's own versions are plain no-ops that a subclass may call freely. A copy
// made by Instantiate joins the same passes as its original. A component attached without its
// type known (GameObject::AttachComponent) keeps the passes it was given, which for a newly
// built one is every pass. Overriding a frame method where it is not accessible (private) also
// makes the component join that pass.
#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

enum class Phase : uint8_t { FixedUpdate, Update, LateUpdate, OnGUI, Count };
// The physics callbacks, in the order the physics world delivers them.
enum class PhysicsCallback : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

namespace physics_detail {
struct Access;
}

class Component : public Object {
public:
    Component();
    Component(const Component& other);
    ~Component() override;

    // Lifecycle moments; the base versions do nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics callbacks, delivered after the physics step to the components of both objects.
    // Like the frame passes, a callback is only delivered to classes that override it, so the
    // thousands of pairs that touch a large raft every step cost nothing where nobody listens.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    // Called on every component of an object at once when its layer changes.
    virtual void OnLayerChanged() {}

    const std::string& name() const override;
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The enabled flag. Turning it off calls OnDisable and removes the component from the frame
    // passes; routines keep running.
    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    // True between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return enableCalled_; }
    bool isBeingDestroyed() const { return destroying_; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* AddComponent();

    // Routines: run at once until their first wait, then resumed by the scheduler while this
    // component lives and its object is active. Starting one on an inactive object logs a
    // warning and returns an empty handle.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Timed calls by name, in scaled time. A call due while the object is inactive is skipped;
    // a repeating call stays on its schedule.
    void Invoke(std::string name, std::function<void()> call, float delay);
    void InvokeRepeating(std::string name, std::function<void()> call, float delay, float rate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Messages by method name (animation events and the like): a component registers the names
    // it answers; SendMessage on its object calls every registered handler of that name.
    void RegisterMessage(std::string name, std::function<void(const std::any&)> handler);
    bool ReceiveMessage(std::string_view name, const std::any& arg);

    // Components come from size-class pools, so that components of one kind lie side by side
    // and the frame passes walk memory in order.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // Makes a copy of a component for Instantiate; AddComponent records one for copyable types.
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    // The roles of an engine UI component (see engine/ui/UiBehaviour.h), 0 for every other kind:
    // the UI passes walk every object of the interface each frame and sort its components by
    // this instead of asking each one its type.
    uint16_t uiRoles() const { return uiRoles_; }

protected:
    void set_uiRoles(uint16_t roles) { uiRoles_ = roles; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class Transform;
    friend struct CloneAccess;
    friend struct physics_detail::Access;
    // Kept small on purpose: the frame passes walk thousands of components, and a component
    // whose own fields share a cache line with this header costs one memory fetch per pass.
    // (The places in the frame lists live in the runtime, indexed by slot, for the same reason.)
    GameObject* gameObject_ = nullptr;
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool enableCalled_ : 1 = false;
    bool started_ : 1 = false;
    bool startQueued_ : 1 = false;
    bool destroying_ : 1 = false;
    bool isTransform_ : 1 = false;
    bool removing_ : 1 = false;
    bool inGuiList_ : 1 = false;
    bool hasMessages_ : 1 = false;
    uint8_t skipPhases_ = 0;      // bit per Phase the class does not override
    uint8_t skipCallbacks_ = 0;   // bit per PhysicsCallback the class does not override
    uint16_t uiRoles_ = 0;
};

// The frame passes T stays out of, one bit per Phase: those whose method T inherits unchanged
// from Component. A method that T overrides, or that cannot be named from here, counts as
// overridden, so the component joins that pass.
template <class T>
constexpr uint8_t SkippedPhasesOf() {
    using Method = void (Component::*)();
    uint8_t skip = 0;
    auto bit = [](Phase p) { return static_cast<uint8_t>(1u << static_cast<int>(p)); };
    if constexpr (requires { { &T::FixedUpdate } -> std::same_as<Method>; }) skip |= bit(Phase::FixedUpdate);
    if constexpr (requires { { &T::Update } -> std::same_as<Method>; }) skip |= bit(Phase::Update);
    if constexpr (requires { { &T::LateUpdate } -> std::same_as<Method>; }) skip |= bit(Phase::LateUpdate);
    if constexpr (requires { { &T::OnGUI } -> std::same_as<Method>; }) skip |= bit(Phase::OnGUI);
    return skip;
}

// The physics callbacks T inherits unchanged from Component, one bit per PhysicsCallback; the
// same rules as SkippedPhasesOf. OnCollisionStay comes through an interface of the physics
// module and is always delivered (its receivers are found when the callback runs).
template <class T>
constexpr uint8_t SkippedCallbacksOf() {
    using OnTrigger = void (Component::*)(Collider*);
    using OnCollision = void (Component::*)(const Collision&);
    uint8_t skip = 0;
    auto bit = [](PhysicsCallback p) { return static_cast<uint8_t>(1u << static_cast<int>(p)); };
    if constexpr (requires { { &T::OnTriggerEnter } -> std::same_as<OnTrigger>; }) skip |= bit(PhysicsCallback::TriggerEnter);
    if constexpr (requires { { &T::OnTriggerStay } -> std::same_as<OnTrigger>; }) skip |= bit(PhysicsCallback::TriggerStay);
    if constexpr (requires { { &T::OnTriggerExit } -> std::same_as<OnTrigger>; }) skip |= bit(PhysicsCallback::TriggerExit);
    if constexpr (requires { { &T::OnCollisionEnter } -> std::same_as<OnCollision>; })
        skip |= bit(PhysicsCallback::CollisionEnter);
    if constexpr (requires { { &T::OnCollisionExit } -> std::same_as<OnCollision>; })
        skip |= bit(PhysicsCallback::CollisionExit);
    return skip;
}

// Base of components that may be turned on and off (kept for readability of game code).
using Behaviour = Component;
using MonoBehaviour = Component;

}  // namespace engine

#include "engine/core/GameObject.h"
