#pragma once
// Finding components by type across the loaded scenes. Only components on active objects are
// seen unless includeInactive is set. Works for interfaces.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Runtime::Get().ForEachObject([&](GameObject* go) {
        if (go->isBeingDestroyed()) return true;
        found = go->GetComponent<T>();
        return found == nullptr;
    }, includeInactive);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Runtime::Get().ForEachObject([&](GameObject* go) {
        if (go->isBeingDestroyed()) return true;
        for (T* c : go->GetComponents<T>()) out.push_back(c);
        return true;
    }, includeInactive);
    return out;
}

}  // namespace engine
