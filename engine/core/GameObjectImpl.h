/*
 * Adds components with their type known at compile time and finds them again by dynamic_cast, so a
 * lookup also accepts a base class or an interface. Lookups follow the order of attachment and the
 * first match wins. Component's versions forward to the owning object, so they cannot be used in a
 * constructor run by AddComponent, when gameObject_ is not yet set.
 */
#pragma once
// Template bodies of GameObject and Component; included by GameObject.h.
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>();
    // Must precede AttachComponent, which hands the component to the runtime. A T that overrides
    // only Update gets bits 0, 2 and 3, which is 13.
    component->skipPhases_ = SkippedPhasesOf<T>();
    component->skipCallbacks_ = SkippedCallbacksOf<T>();
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        // The copy joins the passes of its type even when T's own copy constructor does not
        // copy Component's part.
        cloner = [](const Component& c) -> std::unique_ptr<Component> {
            // The cast is unchecked, so a cloner may only be given the component it is stored
            // beside. A type that cannot be copied keeps a null cloner.
            auto copy = std::make_unique<T>(static_cast<const T&>(c));
            copy->skipPhases_ = SkippedPhasesOf<T>();
            copy->skipCallbacks_ = SkippedCallbacksOf<T>();
            return copy;
        };
    }
    T* raw = component.get();
    AttachComponent(std::move(component), cloner);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Depth first: the object itself, then each child's whole subtree in turn. Without includeInactive
// an inactive object cuts off everything below it.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_)
        for (auto* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        // An inactive object is skipped but the climb goes on, so a search from an inactive child
        // can still find a component on its active parent.
        if (!go->activeInHierarchy()) continue;
        if (auto* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> T* Component::AddComponent() { return gameObject_->AddComponent<T>(); }

}  // namespace engine
