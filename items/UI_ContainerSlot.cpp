/*
 * Moves a container slot's stack by mouse, keeping the state of the drag in the static ids of
 * UI_Inventory. Beginning a drag stores the item and this slot's number there, and ending it reads
 * the drop ids to pick the destination. Bind has to have found both the inventory and the
 * container first, since without either no drag starts and no stack moves.
 */
#include "items/UI_ContainerSlot.h"

#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_Container.h"
#include "items/UI_EventManager.h"
#include "items/UI_Hotbar.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsList.h"
#include "equipment/EquipmentController.h"

using namespace engine;

void UI_ContainerSlot::Awake() { Bind(); }

// May run repeatedly: object handles already set are kept, while components are looked up afresh.
// A call made before `container` is assigned leaves conScript null, so Bind must run again
// afterwards.
void UI_ContainerSlot::Bind() {
    if (!inventoryGO) inventoryGO = GameObject::Find("Tidewell");
    if (!playerEquipGO) playerEquipGO = GameObject::Find("PlayerEquipment");
    if (GameObject* root = inventoryGO.get()) {
        inv = root->GetComponent<UI_Inventory>();
        itemList = root->GetComponent<UI_ItemsList>();
        eventManager = root->GetComponent<UI_EventManager>();
        hotbar = root->GetComponent<UI_Hotbar>();
        if (UI_Inventory* inventory = inv.get()) playerEquipment = inventory->PlayerEquipment();
    }
    GameObject* box = container.get();
    conScript = box ? box->GetComponent<UI_Container>() : nullptr;
}

void UI_ContainerSlot::DragItem() {
    UI_Container* box = conScript.get();
    UI_Inventory* inventory = inv.get();
    if (!box || !inventory || !inventory->allowDragDrop || !box->IsFilled(slotID)) return;
    UI_Inventory::dragItem = box->containerSlots[static_cast<size_t>(slotID)]->itemID;
    UI_Inventory::dragStartConID = slotID;
    // A drag has one source, so the other start ids are cleared; end handlers compare these ids
    // with their own number to tell whose drag it was.
    UI_Inventory::dragStartID = UI_Inventory::dragStartEquipID = UI_Inventory::dragStartHotID = -1;
}

void UI_ContainerSlot::SetDropID() { UI_Inventory::dropConID = slotID; }

void UI_ContainerSlot::ResetDropID() {
    // The next slot may already have been entered: only forget this one.
    if (UI_Inventory::dropConID == slotID) UI_Inventory::dropConID = -1;
}

void UI_ContainerSlot::ResetStuff() { UI_Inventory::ResetDragState(); }

void UI_ContainerSlot::DropItem() {
    UI_Container* box = conScript.get();
    UI_Inventory* inventory = inv.get();
    if (!box || !inventory || UI_Inventory::dragItem == -1 || UI_Inventory::dragStartConID != slotID) return;
    if (!box->IsFilled(slotID)) {
        ResetStuff();
        return;
    }
    const int target = UI_Inventory::dropID;
    if (target == -1 && UI_Inventory::dropConID == -1 && UI_Inventory::dropEquipID == -1 && UI_Inventory::dropHotID == -1)
        DropOutside(*inventory, *box);
    else if (target != -1)
        DropOnInventory(*inventory, *box, target);
    // Over another container slot, a hotbar button or an equipment slot nothing moves.
    inventory->UpdateInventoryUI();
    box->UpdateContainerUI();
    ResetStuff();
}

void UI_ContainerSlot::DropOutside(UI_Inventory& inventory, UI_Container& box) {
    if (!inventory.dropWhenDragOutOfInv) return;
    const auto index = static_cast<size_t>(slotID);
    // The hook is what a new life starts with; no path may lose it.
    if (box.containerSlots[index]->itemID == UI_Inventory::kUndroppableItem) return;
    // One unit goes, as a stack released outside the inventory loses one.
    Post(&inventory, GameEvents::ITEM_DROP);
    // With 3 units, 2 stay in the slot; with 1, the count reaches 0 and the slot is cleared.
    if (--box.stackSlots[index] < 1) box.ClearSlot(slotID);
}

void UI_ContainerSlot::DropOnInventory(UI_Inventory& inventory, UI_Container& box, int target) {
    if (target < 0 || target >= inventory.SlotCount()) return;
    const auto index = static_cast<size_t>(slotID);
    UI_Item* item = box.containerSlots[index].get();
    const int s = box.stackSlots[index];
    InventoryModel& slots = inventory.Slots();
    if (slots.IsFilled(target)) {
        if (slots.ItemIn(target) != item->itemID) return;
        const int t = slots.CountIn(target);
        // With maxStack 10, 7 in the target and 5 here make 12: the target is set to 10 and 2 stay
        // in the box. A sum of exactly 10 goes on below and empties this slot.
        if (t + s > item->maxStack) {
            slots.SetCount(target, item->maxStack);
            box.stackSlots[index] = t + s - item->maxStack;
            return;
        }
        slots.SetCount(target, t + s);
        box.ClearSlot(slotID);
        return;
    }
    // allDur can be shorter than the slot list, so its length is checked first. Without a value
    // there, or for an item without durability, the target slot's present durability is passed
    // back to it.
    const float durability = item->hasDurability && index < box.allDur.size() ? box.allDur[index] : slots.DurabilityIn(target);
    slots.Set(target, item->itemID, s, durability);
    box.ClearSlot(slotID);
}

void UI_ContainerSlot::OnBeginDrag(PointerEventData&) { DragItem(); }

void UI_ContainerSlot::OnDrag(PointerEventData&) {}

void UI_ContainerSlot::OnEndDrag(PointerEventData&) {
    if (UI_Inventory::dragStartConID != slotID || UI_Inventory::dragItem == -1) return;
    DropItem();
    // DropItem returns without a reset when the container or inventory is gone, so the ids are
    // cleared here as well.
    ResetStuff();
}

void UI_ContainerSlot::OnDrop(PointerEventData&) { SetDropID(); }

void UI_ContainerSlot::OnPointerEnter(PointerEventData&) { SetDropID(); }

void UI_ContainerSlot::OnPointerExit(PointerEventData&) { ResetDropID(); }
