#pragma once
// The older weapon holder: holds one IWeapon, attached under its own object, and forwards the
// three actions of the controls bound to it while the weapon is able. Nothing in the game hands
// it a weapon.
#include "engine/core/Component.h"
#include "tools/weapons/IWeapon.h"

namespace engine {
class Image;
}

class WeaponController : public engine::Component {
public:
    engine::Ref<IWeapon> _currentWeaponObject;
    engine::Ref<engine::Image> _multiple;   // charge image, hidden whenever the weapon changes

    // Hides the image; with a weapon, attaches its object here, Init()s it, holds it and hands
    // it the image. A null weapon only hides the image and keeps the one held.
    void SetWeapon(IWeapon* weapon);
    // Destroys the held weapon's object (nothing held: nothing) and hides the image.
    void ClearWeapon();
    // Forwarded to the held weapon while it IsAble(); nothing otherwise.
    void Action();
    void ActionDown();
    void ActionUp();

private:
    IWeapon* Able() const;
    void HideMultiple();
};
