#pragma once
// Sending one pointer event to an object, as the event system does. Execute sends to every
// enabled component of `target` that implements handler interface H; ExecuteHierarchy walks up
// from `root` and sends to the first object that has such a component; GetEventHandler finds
// that object without sending. A handler that throws is logged and the others still run. A
// handler may destroy or deactivate objects: the walk stops at objects that went away.
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
namespace ExecuteEvents {

// True when an enabled component of `go` implements H; false for nullptr.
template <class H>
bool CanHandle(const GameObject* go) {
    if (!go) return false;
    for (const auto& c : go->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// Sends the event; returns whether some component took it. nullptr targets are ignored.
template <class H>
bool Execute(GameObject* target, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    if (!target) return false;
    Ref<GameObject> alive(target);
    bool handled = false;
    // By index: a handler may add components to its object, which then take part too.
    for (size_t i = 0; alive && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        H* h = dynamic_cast<H*>(c);
        if (!h) continue;
        handled = true;
        try {
            (h->*method)(data);
        } catch (const std::exception& e) {
            Log::Error("A pointer event handler on \"" + target->name() + "\" failed: " + e.what());
        } catch (...) {
            Log::Error("A pointer event handler failed with an unknown error");
        }
    }
    return handled;
}

// The first object at or above `root` that handles H; nullptr when none does.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* go = root; go; go = go->ParentObject())
        if (CanHandle<H>(go)) return go;
    return nullptr;
}

// Sends the event to GetEventHandler<H>(root) and returns that object (nullptr when none).
template <class H>
GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    GameObject* target = GetEventHandler<H>(root);
    if (target) Execute<H>(target, data, method);
    return target;
}

}  // namespace ExecuteEvents
}  // namespace engine
