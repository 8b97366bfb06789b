/*
 * Lends out weapon objects by id and takes them back by hiding them, so the same object can be
 * handed out again.
 */
#include "tools/weapons/WeaponContaineer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void WeaponContaineer::Start() {
    for (const WeaponContain& entry : _weapons)
        if (engine::GameObject* weapon = entry.Weapon.get()) weapon->SetActive(false);
}

IWeapon* WeaponContaineer::GetItem(int id) const {
    for (const WeaponContain& entry : _weapons) {
        if (entry.Id != id) continue;
        engine::GameObject* weapon = entry.Weapon.get();
        // The first match decides: if its object is gone, a later entry with the same id is not
        // tried.
        return weapon ? weapon->GetComponent<IWeapon>() : nullptr;
    }
    return nullptr;
}

void WeaponContaineer::Destroy(engine::GameObject* weapon) {
    if (!weapon) return;
    weapon->transform()->SetParent(transform());
    weapon->SetActive(false);
}
