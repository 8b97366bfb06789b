#pragma once
// The centre-of-screen raycasters that feed the building tools. Every frame each casts a ray from
// the main camera through the middle of the screen (integer halves of its size), up to 100 m,
// against its layer mask, and hands the ray and the hit to its subscribers in subscription
// order. A subscriber whose owner is gone is dropped after the pass. On a miss BuildingRaycast
// posts "RAYCASTCOLLISION_NOT_FOUND"; the other raycaster says nothing. Without a main camera
// nothing happens.
//
// One of each kind per scene: the first created becomes Instance, a later one destroys its own
// object.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"

// A subscriber: the component it belongs to, and what to call with a ray and its hit.
struct RaycastHandler {
    engine::Ref<engine::Component> owner;
    std::function<void(const engine::Ray&, const engine::RaycastHit&)> call;
};

class ScreenMiddleRaycaster : public engine::Component {
public:
    static constexpr float kMaxDistance = 100.0f;

    engine::LayerMask layerMask = engine::LayerMask::DefaultRaycastLayers;
    std::vector<RaycastHandler> handlers;
    std::vector<engine::Component*> deferredRemoval;   // owners to drop after the current pass

    // Adds a subscriber for `owner` (a second one for the same owner is added too).
    void Subscribe(engine::Component* owner, std::function<void(const engine::Ray&, const engine::RaycastHit&)> call);
    // Removes every subscriber of `owner`; nothing when it has none.
    void Unsubscribe(engine::Component* owner);

    void Update() override;

protected:
    // What to do when the ray hits nothing.
    virtual void OnMiss() {}
    // The kind's one live instance, and whether this object may stay.
    bool Claim(engine::Ref<ScreenMiddleRaycaster>& instance);

private:
    void RemoveDeferred();
    int dispatching_ = 0;
};

class BuildingRaycast : public ScreenMiddleRaycaster {
public:
    static BuildingRaycast* Instance() { return static_cast<BuildingRaycast*>(instance_.get()); }
    void Awake() override;
    void OnDestroy() override;

protected:
    void OnMiss() override;

private:
    static engine::Ref<ScreenMiddleRaycaster> instance_;
};

class RaycastToScreenMiddleHelper : public ScreenMiddleRaycaster {
public:
    static RaycastToScreenMiddleHelper* Instance() { return static_cast<RaycastToScreenMiddleHelper*>(instance_.get()); }
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<ScreenMiddleRaycaster> instance_;
};
