#pragma once
// Hooks the inventory calls at its moments (pickup, full inventory, redraw, drag). They do
// nothing in this game; they exist so that the slots and the inventory have one place to tell.
#include "engine/core/Component.h"

class UI_Item;

class UI_EventManager : public engine::Component {
public:
    void PickupItemEvent(UI_Item*, int /*slotID*/, bool /*wasStacked*/) {}
    void InventoryFullEvent(UI_Item*) {}
    void InventoryRefreshBegin() {}
    void InventoryRefreshEnd() {}
    void OnDragBegin(int /*dragBegin*/) {}
    void OnDragEnd(int /*dragBegin*/, int /*dragEnd*/) {}
    void EquipmentRefreshBegin() {}
    void EquipmentRefreshEnd() {}
};
