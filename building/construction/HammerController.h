#pragma once
// The hammer: the equipment tool that drives the construction tool on its own object. It takes
// the block chosen in the inventory as the tool's preview (handing an unplaced one back to the
// inventory), feeds the tool the building raycast's hits closer than 4 m, turns the preview on
// R or a tap on it, and on the action swings (8 frames down, 8 back) and places the block at
// the bottom of the swing. While it holds a preview it asks for the action button first.
#include <any>

#include "building/JunctionManager.h"
#include "building/construction/ConstructionTool.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "items/UI_Inventory.h"
#include "equipment/EquipmentItemFields.h"

class HammerController : public engine::Component, public EquipmentItemFields {
public:
    static constexpr float kReach = 4.0f;          // hits this far or further hide the preview
    static constexpr float kTapReach = 10.0f;      // a tap on the preview turns it
    static constexpr int kSwingFrames = 8;
    static constexpr float kSwingDegrees = 11.0f;
    engine::Ref<UI_Inventory> inventory;
    engine::Ref<engine::GameObject> rotateAround;
    engine::Ref<ConstructionTool> tool;
    bool isToolAvailable = true;
    bool isBuildAllow = false;
    EPriority priority = EPriority::Secondary;
    bool isAble = false;

    // Finds the tool and subscribes to "TOOLEVENT-ITEMCHANGEPre", "PREVIEWEVENT-BUILDALLOWEDSTATE"
    // and "TOOLEVENT-ITEMCHANGE".
    void Awake() override;
    // Subscribes RayUpdate to the building raycast and posts "TOOL_ABLE_USE".
    void Start() override;
    // Keeps IsAbleToUse up to date and turns the preview on R or on a tap on it.
    void Update() override;
    // Hands an unplaced preview block back to the inventory and leaves the raycast.
    void OnDestroy() override;

    // IEquipmentItem.
    bool isAbleToUnequip() const override { return true; }
    EPriority Priority() const override { return priority; }
    // Starts the swing.
    void Interact() override;

    // Posts "QUIPMENTTOOL_PRIORITYCHANGE" after storing the value.
    void set_Priority(EPriority value);
    bool IsAbleToUse() const { return isAble; }
    // Posts "TOOL_ABLE_USE" when the value changes.
    void set_IsAbleToUse(bool value);

    // Hits closer than kReach go to the tool; posts "BUILDINGSYSTEM-OUTOFRANGE" (true within reach).
    void RayUpdate(const engine::Ray& ray, const engine::RaycastHit& hit);

    void ItemChangePre(engine::Component* sender, const std::any& param);
    void BuildAllowed(engine::Component* sender, const std::any& param);
    void ItemChange(engine::Component* sender, const std::any& param);

private:
    engine::Routine Swing();
    engine::Routine TakeBlock(engine::Ref<JunctionManager> block);
    // Gives one unit of the preview block's item back and destroys the preview object.
    void ReturnPreview();
    void SubscribeRaycast();
    bool TapsPreview(const engine::Vector3& screenPoint) const;
    bool raycastSubscribed_ = false;
};
