/*
 * Attaches a weapon to this object, passes the controls on to it and destroys it when cleared.
 * Each action goes through Able, so a missing weapon and one that cannot act are both ignored in
 * one place.
 */
#include "tools/weapons/WeaponController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

void WeaponController::HideMultiple() {
    if (engine::Image* image = _multiple.get()) image->gameObject()->SetActive(false);
}

void WeaponController::SetWeapon(IWeapon* weapon) {
    HideMultiple();
    if (!weapon) return;
    // Attached before Init, because Init restores a local pose, which has to be relative to the
    // new parent.
    if (engine::GameObject* object = weapon->WeaponObject()) object->transform()->SetParent(transform());
    weapon->Init(transform());
    _currentWeaponObject = weapon;
    weapon->set_Multiple(_multiple.get());
}

void WeaponController::ClearWeapon() {
    if (IWeapon* weapon = _currentWeaponObject.get())
        if (engine::GameObject* object = weapon->WeaponObject()) engine::Destroy(object);
    // Dropped even when the weapon had no object to destroy, so no later action reaches it.
    _currentWeaponObject = nullptr;
    HideMultiple();
}

IWeapon* WeaponController::Able() const {
    IWeapon* weapon = _currentWeaponObject.get();
    return weapon && weapon->IsAble() ? weapon : nullptr;
}

void WeaponController::Action() {
    if (IWeapon* w = Able()) w->Action();
}
void WeaponController::ActionDown() {
    if (IWeapon* w = Able()) w->ActionDown();
}
void WeaponController::ActionUp() {
    if (IWeapon* w = Able()) w->ActionUp();
}
