#pragma once
// The role every tool plays (the hook, the axe, the spear, the fishing rod, the hammer): a
// component that the equipment controller attaches to the player, whose sound and button image
// it shows, and which acts when the action button is pressed for it.
#include "engine/audio/AudioClip.h"
#include "equipment/UpdateImageRequest.h"

class IEquipmentItem {
public:
    virtual ~IEquipmentItem() = default;
    virtual engine::AudioClipPtr Audio() const = 0;   // sound played on use (may be empty)
    virtual float PlayDelay() const = 0;               // seconds between the use and its sound
    virtual std::string ButtonImage() const = 0;       // sprite the action button shows for it
    virtual bool isAbleToUnequip() const = 0;          // false while busy (hook out, thrust running)
    virtual bool isEquiped() const = 0;
    virtual void set_isEquiped(bool value) = 0;
    virtual EPriority Priority() const = 0;            // how urgent its request for the button is
    virtual void Interact() = 0;                       // the action
};
