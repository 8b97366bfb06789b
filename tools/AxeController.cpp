/*
 * Keeps a target block on the destruction tool and uses the tool on it halfway through a swing.
 * Raycast hits reach RayUpdate, which feeds the tool or lets go; misses arrive as an event and let
 * go too. Update turns the tool's item, the equipped flag and the swing state into the usable
 * flag, which is posted on change.
 */
#include "tools/AxeController.h"

#include "building/construction/BuildingRaycast.h"
#include "building/construction/DestructionTool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"

void AxeController::Awake() {
    tool = GetComponent<DestructionTool>();
    ::Subscribe(this, GameEvents::RAYCASTCOLLISION_NOT_FOUND, &AxeController::RayMissed);
}

// Runs from Start and again every frame, because the raycast instance may not exist yet; the flag
// keeps RayUpdate from being registered twice.
void AxeController::SubscribeRaycast() {
    if (raycastSubscribed_) return;
    BuildingRaycast* raycast = BuildingRaycast::Instance();
    if (!raycast) return;
    raycast->Subscribe(this, [this](const engine::Ray& ray, const engine::RaycastHit& hit) { RayUpdate(ray, hit); });
    raycastSubscribed_ = true;
}

void AxeController::Start() {
    SubscribeRaycast();
    Post(this, GameEvents::TOOL_ABLE_USE, isAble);
}

void AxeController::set_IsAbleToUse(bool value) {
    if (value == isAble) return;
    isAble = value;
    Post(this, GameEvents::TOOL_ABLE_USE, value);
}

void AxeController::RayUpdate(const engine::Ray& ray, const engine::RaycastHit& hit) {
    DestructionTool* t = tool.get();
    if (!t) return;
    // The negated comparison also lets go when the distance is NaN; a hit at 2.9 passes, one at
    // exactly 3.0 does not.
    if (!isEquipedFlag || !(hit.distance < kReach)) {
        LetGo();
        return;
    }
    t->RayUpdate(ray, hit);
}

void AxeController::RayMissed(engine::Component*, const std::any&) { LetGo(); }

void AxeController::LetGo() {
    DestructionTool* t = tool.get();
    if (!t || !t->Item()) return;
    t->Clear();
    // The highlight of the marked block follows the tool's item; without this it would stay on a
    // block the axe no longer acts on.
    Post(t, EventNames::OnToolItemChange, static_cast<engine::GameObject*>(nullptr));
}

void AxeController::Update() {
    // A raycast made after this axe still finds it.
    SubscribeRaycast();
    DestructionTool* t = tool.get();
    // isToolAvailable is false during a swing, so the axe reports itself unusable until the
    // backward turn ends, even with a block marked.
    set_IsAbleToUse(t && t->Item() && isEquipedFlag && isToolAvailable);
}

void AxeController::Interact() { StartCoroutine(Swing()); }

engine::Routine AxeController::Swing() {
    isToolAvailable = false;
    auto pivot = [this]() -> engine::Transform* {
        engine::Transform* p = rotateAround.get();
        return p ? p : transform();
    };
    for (int i = 0; i < kSwingFrames; ++i) {
        transform()->RotateAround(pivot()->position(), pivot()->right(), kSwingDegrees);
        co_await engine::EndOfFrame();
    }
    // Acts on the block marked now, eight frames after Interact; RayUpdate may have changed or
    // cleared it since the swing began.
    if (DestructionTool* t = tool.get()) t->Use();
    // The same count and angle about the opposite axis undo the forward turn of 8 * 11 = 88
    // degrees.
    for (int i = 0; i < kSwingFrames; ++i) {
        transform()->RotateAround(pivot()->position(), -pivot()->right(), kSwingDegrees);
        co_await engine::EndOfFrame();
    }
    isToolAvailable = true;
}

void AxeController::OnDestroy() {
    if (BuildingRaycast* raycast = BuildingRaycast::Instance()) raycast->Unsubscribe(this);
}
