#pragma once
// The older registry of weapon objects by id: the weapons wait in the scene, hidden, under the
// registry, and go back there when put away.
#include <vector>

#include "engine/core/Component.h"
#include "tools/weapons/IWeapon.h"

struct WeaponContain {
    int Id = 0;
    engine::Ref<engine::GameObject> Weapon;
};

class WeaponContaineer : public engine::Component {
public:
    std::vector<WeaponContain> _weapons;

    // Deactivates every listed weapon object, so the waiting weapons never show.
    void Start() override;
    // The weapon of the first entry with `id`; nullptr when there is none, or its object is gone
    // or carries no IWeapon.
    IWeapon* GetItem(int id) const;
    // Attaches `weapon` back under the registry and deactivates it; nothing for nullptr.
    void Destroy(engine::GameObject* weapon);
};
