/*
 * Drives the construction tool from three sides: events bring in the chosen block and the
 * placement verdict, the building raycast feeds aim through RayUpdate, and Update gathers the
 * flags into one "able to use" state. A chosen block passes from ItemChangePre through the
 * TakeBlock coroutine into the tool, whose own change event then sets the priority. Interact runs
 * Swing, which uses the tool halfway and holds `isToolAvailable` down until the hammer is back up.
 */
#include "building/construction/HammerController.h"

#include "building/JunctionManager.h"
#include "building/construction/BuildingRaycast.h"
#include "building/construction/ConstructionTool.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"

void HammerController::Awake() {
    tool = GetComponent<ConstructionTool>();
    ::Subscribe(this, GameEvents::TOOLEVENT_ITEMCHANGEPre, &HammerController::ItemChangePre);
    ::Subscribe(this, EventNames::OnBuildAllowedChangeState, &HammerController::BuildAllowed);
    ::Subscribe(this, EventNames::OnToolItemChange, &HammerController::ItemChange);
}

void HammerController::SubscribeRaycast() {
    // Start and each Update call this, so a raycast that appears late is still picked up; the flag
    // keeps it to one subscription.
    if (raycastSubscribed_) return;
    BuildingRaycast* raycast = BuildingRaycast::Instance();
    if (!raycast) return;
    raycast->Subscribe(this, [this](const engine::Ray& ray, const engine::RaycastHit& hit) { RayUpdate(ray, hit); });
    raycastSubscribed_ = true;
}

void HammerController::Start() {
    SubscribeRaycast();
    // The setter posts only on a change, so the starting value has to be announced here.
    Post(this, GameEvents::TOOL_ABLE_USE, isAble);
}

void HammerController::set_Priority(EPriority value) {
    priority = value;
    Post(this, GameEvents::QUIPMENTTOOL_PRIORITYCHANGE);
}

void HammerController::set_IsAbleToUse(bool value) {
    // Update calls this every frame; without this return listeners would get the same event each
    // time.
    if (value == isAble) return;
    isAble = value;
    Post(this, GameEvents::TOOL_ABLE_USE, value);
}

void HammerController::BuildAllowed(engine::Component*, const std::any& param) {
    if (const bool* allowed = std::any_cast<bool>(&param)) isBuildAllow = *allowed;
}

void HammerController::ItemChange(engine::Component* sender, const std::any&) {
    ConstructionTool* t = tool.get();
    // Only changes of the tool on this object count; the same event from another sender must not
    // alter the priority.
    if (!t || sender != t) return;
    set_Priority(t->Item() ? EPriority::Legendary : EPriority::Secondary);
}

void HammerController::ItemChangePre(engine::Component*, const std::any& param) {
    auto* const* block = std::any_cast<JunctionManager*>(&param);
    // A null JunctionManager pointer still passes this cast; TakeBlock then hands back the held
    // preview and empties the tool.
    if (!block) return;
    StartCoroutine(TakeBlock(engine::Ref<JunctionManager>(*block)));
}

engine::Routine HammerController::TakeBlock(engine::Ref<JunctionManager> block) {
    co_await engine::NextFrame();
    ConstructionTool* t = tool.get();
    if (!t) co_return;
    // Must come before set_Item: ReturnPreview destroys whatever the tool holds, which would
    // otherwise be the new block.
    if (t->Item()) ReturnPreview();
    t->set_Item(block.get());
}

void HammerController::ReturnPreview() {
    ConstructionTool* t = tool.get();
    JunctionManager* preview = t ? t->Item() : nullptr;
    if (!preview) return;
    // The item goes back first, because its ID is read from the object destroyed below.
    if (auto* inv = inventory.get())
        if (auto* template_ = preview->GetComponent<UI_Item>()) inv->PickupItem(template_->itemID);
    engine::Destroy(preview->gameObject());
}

void HammerController::RayUpdate(const engine::Ray& ray, const engine::RaycastHit& hit) {
    ConstructionTool* t = tool.get();
    if (isEquipedFlag && hit.distance < kReach && t) {
        t->RayUpdate(ray, hit);
        Post(this, EventNames::OnOutOfRangeChangeState, true);
        return;
    }
    // Unequipped, without a tool, or at 4 m and beyond all end here, and PreviewController hides
    // the preview on this false.
    Post(this, EventNames::OnOutOfRangeChangeState, false);
}

bool HammerController::TapsPreview(const engine::Vector3& screenPoint) const {
    engine::Camera* camera = engine::Camera::main();
    ConstructionTool* t = tool.get();
    JunctionManager* preview = t ? t->Item() : nullptr;
    if (!camera || !preview) return false;
    engine::RaycastHit hit;
    // PreviewHelper moves the held preview to the junction layer, so only that layer is searched.
    // Other junction colliders share it, hence the parent check below.
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, kTapReach, 1u << Junction::kJunctionLayer))
        return false;
    engine::Collider* collider = hit.collider();
    return collider && collider->transform()->IsChildOf(preview->transform());
}

void HammerController::Update() {
    SubscribeRaycast();
    ConstructionTool* t = tool.get();
    const bool holding = t && t->Item();
    // Set before the early return, so the state also drops to false when the preview is gone or
    // the hammer is put away.
    set_IsAbleToUse(holding && isEquipedFlag && isToolAvailable && isBuildAllow);
    if (!holding || !isEquipedFlag) return;

    if (engine::Input::GetKeyUp(engine::KeyCode::R)) t->Rotate();

    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) {
            if (TapsPreview({touch.position.x, touch.position.y, 0.0f})) t->Rotate();
            // Skips the mouse branch while a finger is down, so a tap that is also reported as a
            // click cannot turn the block twice.
            return;
        }
    }
    // With the pointer locked for looking around, a click is the action button aimed through the
    // crosshair, which rests on the preview: turning it too would place every block a quarter turn
    // from the preview the player saw. A free pointer taps the preview as a touch does.
    if (engine::Cursor::lockState() == engine::CursorLockMode::Locked) return;
    if (engine::Input::GetMouseButtonDown(0) && TapsPreview(engine::Input::mousePosition())) t->Rotate();
}

void HammerController::Interact() { StartCoroutine(Swing()); }

engine::Routine HammerController::Swing() {
    isToolAvailable = false;
    // Looked up again on each use, since `rotateAround` may disappear between frames; the hammer
    // then turns about itself.
    auto pivot = [this]() -> engine::Transform* {
        engine::GameObject* p = rotateAround.get();
        return p ? p->transform() : transform();
    };
    for (int i = 0; i < kSwingFrames; ++i) {
        transform()->RotateAround(pivot()->position(), pivot()->right(), kSwingDegrees);
        co_await engine::EndOfFrame();
    }
    // Eight frames of 11 degrees have turned the hammer 88 degrees by now. The tool is fetched
    // after the waits because it may have gone meanwhile.
    if (ConstructionTool* t = tool.get()) t->Use();
    for (int i = 0; i < kSwingFrames; ++i) {
        transform()->RotateAround(pivot()->position(), -pivot()->right(), kSwingDegrees);
        co_await engine::EndOfFrame();
    }
    isToolAvailable = true;
}

void HammerController::OnDestroy() {
    ReturnPreview();
    // The subscribed callback captures `this`, so it must not outlive the hammer.
    if (BuildingRaycast* raycast = BuildingRaycast::Instance()) raycast->Unsubscribe(this);
}
