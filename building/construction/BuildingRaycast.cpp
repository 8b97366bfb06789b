/*
 * Casts a ray through the screen centre each frame and passes a hit to the subscribers. Update
 * counts itself as dispatching while it walks the handler list; removals asked for meanwhile are
 * queued and applied when the pass is over, so the indices stay valid. The two concrete raycasters
 * share this path and differ in their instance slot and in what a miss does.
 */
#include "building/construction/BuildingRaycast.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"

engine::Ref<ScreenMiddleRaycaster> BuildingRaycast::instance_;
engine::Ref<ScreenMiddleRaycaster> RaycastToScreenMiddleHelper::instance_;

void ScreenMiddleRaycaster::Subscribe(engine::Component* owner,
                                      std::function<void(const engine::Ray&, const engine::RaycastHit&)> call) {
    handlers.push_back({engine::Ref<engine::Component>(owner), std::move(call)});
}

void ScreenMiddleRaycaster::Unsubscribe(engine::Component* owner) {
    if (dispatching_ > 0) {
        // Removing now would move the handlers the pass is walking; drop them when it ends.
        deferredRemoval.push_back(owner);
        return;
    }
    std::erase_if(handlers, [&](const RaycastHandler& h) { return h.owner.get() == owner; });
}

void ScreenMiddleRaycaster::RemoveDeferred() {
    // Handlers with dead owners are swept here too, but an empty queue skips the sweep; that is
    // why Update queues a null when it meets one.
    if (deferredRemoval.empty()) return;
    std::erase_if(handlers, [&](const RaycastHandler& h) {
        engine::Component* owner = h.owner.get();
        return !owner || std::find(deferredRemoval.begin(), deferredRemoval.end(), owner) != deferredRemoval.end();
    });
    deferredRemoval.clear();
}

void ScreenMiddleRaycaster::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 middle(static_cast<float>(engine::Screen::width() / 2),
                                 static_cast<float>(engine::Screen::height() / 2), 0.0f);
    const engine::Ray ray = camera->ScreenPointToRay(middle);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, kMaxDistance, layerMask)) {
        OnMiss();
        return;
    }
    ++dispatching_;
    // Handlers added during the pass wait for the next frame.
    const size_t count = handlers.size();
    // The list is public, so its size is checked again at each step in case a call shortens it.
    for (size_t i = 0; i < count && i < handlers.size(); ++i) {
        if (!handlers[i].owner) {
            deferredRemoval.push_back(nullptr);
            continue;
        }
        auto call = handlers[i].call;   // the call may change the list
        call(ray, hit);
    }
    --dispatching_;
    // If a handler runs Update again, the inner pass leaves the list alone and the outermost one
    // compacts it.
    if (dispatching_ == 0) RemoveDeferred();
}

// Takes an empty slot or confirms one this object already holds. Otherwise the whole game object
// is destroyed, along with its other components.
bool ScreenMiddleRaycaster::Claim(engine::Ref<ScreenMiddleRaycaster>& instance) {
    if (!instance) {
        instance = this;
        return true;
    }
    if (instance.get() == this) return true;
    engine::Destroy(gameObject());
    return false;
}

void BuildingRaycast::Awake() { Claim(instance_); }
void BuildingRaycast::OnDestroy() {
    // A rejected duplicate is destroyed as well and must not clear the slot of the instance that
    // stayed.
    if (instance_.get() == this) instance_ = nullptr;
}
void BuildingRaycast::OnMiss() { Post(this, GameEvents::RAYCASTCOLLISION_NOT_FOUND); }

void RaycastToScreenMiddleHelper::Awake() { Claim(instance_); }
void RaycastToScreenMiddleHelper::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}
