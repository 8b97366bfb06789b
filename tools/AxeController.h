#pragma once
// The axe: an equipment tool that takes raft blocks apart through the destruction tool on its own
// object. It feeds the tool the building raycast's hits closer than 3 m, so the tool marks a
// removable block there; a swing (8 frames forward, 8 back, 11 degrees a frame about the pivot's
// right axis) hands the marked block to the building manager at its top. A frame whose ray finds
// nothing at all (the open sky) lets go of the block, so the swing never removes a block the
// player has looked away from. Letting go of a block says so with "TOOLEVENT-ITEMCHANGE" (none),
// as the tool does for every change of its own, so the block's highlight goes with it.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "equipment/EquipmentItemFields.h"

class DestructionTool;

class AxeController : public engine::Component, public EquipmentItemFields {
public:
    static constexpr float kReach = 3.0f;          // hits this far or further clear the target
    static constexpr int kSwingFrames = 8;         // frames forward, and as many back
    static constexpr float kSwingDegrees = 11.0f;  // turn per frame of the swing

    engine::Ref<engine::Transform> rotateAround;   // pivot of the swing; the axe's own when empty
    engine::Ref<DestructionTool> tool;
    bool isToolAvailable = true;                   // no swing running
    bool isAble = false;

    // Takes the destruction tool on its own object and listens for the raycast's misses.
    void Awake() override;
    // Subscribes RayUpdate to the building raycast and posts "TOOL_ABLE_USE".
    void Start() override;
    // Keeps IsAbleToUse up to date.
    void Update() override;
    // Leaves the building raycast.
    void OnDestroy() override;

    // IEquipmentItem.
    bool isAbleToUnequip() const override { return true; }
    EPriority Priority() const override { return EPriority::Legendary; }
    // Starts a swing, whether or not a block is marked (without one the axe only moves).
    void Interact() override;

    bool IsAbleToUse() const { return isAble; }
    // Posts "TOOL_ABLE_USE" when the value changes.
    void set_IsAbleToUse(bool value);

    // A hit of the building raycast: passed to the tool while equipped and closer than kReach;
    // otherwise the tool lets go of its block.
    void RayUpdate(const engine::Ray& ray, const engine::RaycastHit& hit);
    // "RAYCASTCOLLISION_NOT_FOUND": the ray found nothing, so the tool lets go of its block.
    void RayMissed(engine::Component* sender, const std::any& param);

private:
    engine::Routine Swing();
    void SubscribeRaycast();
    // Clears the tool's block, if it holds one, and posts the change.
    void LetGo();
    bool raycastSubscribed_ = false;
};
