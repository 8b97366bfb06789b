#pragma once
// The role of a weapon of the older holder (WeaponController): three actions bound to controls,
// whether it can act now, how it is taken in hand, and the charge image it may show.
namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

class IWeapon {
public:
    virtual ~IWeapon() = default;
    virtual void Action() = 0;        // held
    virtual void ActionDown() = 0;    // pressed
    virtual void ActionUp() = 0;      // released
    virtual bool IsAble() const = 0;  // the holder forwards actions only while true
    // Taken in hand by `parent`: the weapon restores its resting pose and shows itself.
    virtual void Init(engine::Transform* parent) = 0;
    // The holder's charge image, handed over when the weapon is taken in hand.
    virtual void set_Multiple(engine::Image* image) = 0;
    virtual engine::GameObject* WeaponObject() const = 0;
};
