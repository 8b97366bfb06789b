#pragma once
// What the inventory, the slots and the crafting code know of a container: a placed object with
// its own row of slots (a storage chest, a crafting station). The three lists follow the
// inventory's rules: one entry per slot, a slot is empty exactly when its template is empty, a
// filled slot holds 1 to maxStack units.
#include <vector>

#include "engine/core/Component.h"
#include "items/UI_Item.h"

class BaseContainer : public engine::Component {
public:
    virtual bool IsOpen() const = 0;
    virtual std::vector<int>& StackSlots() = 0;                          // counts
    virtual std::vector<engine::Ref<UI_Item>>& ContainerSlots() = 0;     // templates or empty
    virtual std::vector<float>& AllDur() = 0;                            // durabilities
    virtual bool IsFull() const = 0;                                     // no slot is empty
    // Opens or closes the container's panel; with invToggle the inventory panel follows.
    virtual void ToggleContainer(bool status, bool invToggle) = 0;
    virtual void UpdateContainerUI() = 0;
    // Stores one unit of `id`; false when the container takes no items this way.
    virtual bool PickupItem(int id) = 0;
    // A plain storage container (as opposed to a crafting station): its panel is redrawn after
    // a drag into it.
    virtual bool IsPlainContainer() const { return true; }
};
