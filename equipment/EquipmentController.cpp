/*
 * Holds the equipped tool and keeps a single button request in step with it. Equip attaches the
 * tool, fills the request and posts it to the button; a click event or the F key then leads to
 * UseEquiped. Putting the tool away withdraws the request and destroys the tool's object. The same
 * request member is reused for every tool, so its fields must be set before it is posted.
 */
#include "equipment/EquipmentController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "equipment/EquipmentExtensions.h"
#include "equipment/MultiButtonHandle.h"

using namespace engine;

void EquipmentController::Awake() {
    Subscribe(this, GameEvents::MULTIBUTTON_CLICK, &EquipmentController::clickHandler);
    Subscribe(this, GameEvents::QUIPMENTTOOL_PRIORITYCHANGE, &EquipmentController::priorityChange);
    Subscribe(this, GameEvents::TOOL_ABLE_USE, &EquipmentController::swirchAble);
    request = UpdateImageRequest(std::string(), EPriority::None, nullptr);
    source = GetComponent<AudioSource>();
}

void EquipmentController::Update() {
    if (Input::GetKeyDown(KeyCode::F)) UseWithKey();
}

void EquipmentController::UseWithKey() {
    // The key is the button's shortcut for the tool: it acts only while the tool's request may be
    // pressed.
    if (!IsEquiped() || !request.isAbleToUse) return;
    UseEquiped();
}

int EquipmentController::Equip(IEquipmentItem* item, int newSlotId) {
    if (!item) {
        Log::Warning("EquipmentController: nothing to equip");
        return -1;
    }
    int result = 0;
    if (IsEquiped()) {
        // A tool that refuses to be put away stops the change here, before slotId or equiped is
        // touched.
        result = Unequip();
        if (result == -1) return -1;
    }
    slotId = newSlotId;
    equiped = item;
    if (GameObject* tool = EquipmentExtensions::GameObjectOf(item)) {
        // Whatever pose the new parent leaves it with, the tool ends at the controller's origin,
        // unrotated.
        tool->transform()->SetParent(transform(), WorldPose::Keep);
        tool->transform()->set_localPosition({0, 0, 0});
        tool->transform()->set_localRotation(Quat::identity);
    }
    item->set_isEquiped(true);

    // The flag clears only when the callback returns true, so an equip that passes no task leaves
    // the chance to the next one.
    if (isFirstEquiped && onFirstEquip && onFirstEquip(item)) isFirstEquiped = false;

    if (AudioSource* s = source.get()) s->clip = item->Audio();
    priorBackup = request.priority = item->Priority();
    request.image = item->ButtonImage();
    Post(this, GameEvents::MULTIBUTTON_ADD, &request);
    return result;
}

int EquipmentController::Unequip() {
    IEquipmentItem* item = equiped.get();
    if (!item || !item->isAbleToUnequip()) return -1;
    int old = slotId;
    PutAway();
    return old;
}

void EquipmentController::ForceUnequip() {
    if (equiped) PutAway();
}

// Needs a held tool; both callers check. The request is withdrawn and the item marked unequipped
// while its object still exists, and the reference is cleared last.
void EquipmentController::PutAway() {
    IEquipmentItem* item = equiped.get();
    Post(this, GameEvents::MULTIBUTTON_REMOVE, &request);
    item->set_isEquiped(false);
    if (GameObject* tool = EquipmentExtensions::GameObjectOf(item)) Destroy(tool);
    equiped = nullptr;
}

void EquipmentController::UseEquiped() {
    IEquipmentItem* item = equiped.get();
    if (!item) return;
    AudioSource* s = source.get();
    // Only the sound waits for PlayDelay; Interact runs at once, in this same call.
    if (s && s->clip) Invoke("Play", [this] { Play(); }, item->PlayDelay());
    item->Interact();
}

void EquipmentController::Play() {
    if (AudioSource* s = source.get()) s->Play();
}

void EquipmentController::clickHandler(Component*, const std::any& param) {
    const UpdateImageRequest* top = MultiButtonHandle::RequestFrom(param);
    // The click event reaches every subscriber, so the sender decides whether it was meant for
    // this controller.
    if (top && top->sender.get() == this) UseEquiped();
}

void EquipmentController::priorityChange(Component*, const std::any&) {
    IEquipmentItem* item = equiped.get();
    if (!item) return;
    // Taken off before the priority changes and added again afterwards, so the button places it by
    // the new value.
    Post(this, GameEvents::MULTIBUTTON_SAFEREMOVE, &request);
    priorBackup = request.priority = item->Priority();
    Post(this, GameEvents::MULTIBUTTON_ADD, &request);
}

void EquipmentController::swirchAble(Component*, const std::any& param) {
    // The pointer form of any_cast gives null for another type instead of throwing, so an event
    // without a bool is ignored.
    const bool* able = std::any_cast<bool>(&param);
    if (!able) return;
    request.isAbleToUse = *able;
    // The button holds its own copy of the request; bring it the change.
    for (MultiButtonHandle* button : FindObjectsOfType<MultiButtonHandle>(true)) button->RefreshRequest(this, request);
}
