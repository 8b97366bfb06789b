#pragma once
// The take-all button of a station's output panel: Pickup moves everything the container holds
// into the inventory, slot by slot. Each slot's whole count goes in as far as the inventory has
// room; what does not fit stays in the slot, so pressing the button never loses an item.
#include "engine/core/Component.h"
#include "items/BaseContainer.h"

class UI_Inventory;

class PickupButtonHandler : public engine::Component {
public:
    engine::Ref<UI_Inventory> inv;   // designer-set

    // The container emptied by the button; the station sets itself here when it builds its panel.
    BaseContainer* Container() const { return container.get(); }
    void Container(BaseContainer* value) { container = value; }

    // The button's click. Nothing happens without an inventory or a container. Redraws the
    // container, and refreshes the inventory's crafting view when the container is a station.
    void Pickup();

private:
    engine::Ref<BaseContainer> container;
};
