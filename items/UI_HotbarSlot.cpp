/*
 * Handles clicks and drags on one hotbar button. A click goes through the bar by number, the same
 * path a digit key takes. A drag is recorded in the static ids of UI_Inventory and moves no items
 * when it ends here: it can only break the button's link, and then everything that may show the
 * change is redrawn.
 */
#include "items/UI_HotbarSlot.h"

#include "items/BaseContainer.h"
#include "items/UI_EventManager.h"
#include "items/UI_Hotbar.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsList.h"
#include "items/UI_Slot.h"

using namespace engine;

void UI_HotbarSlot::Awake() {
    if (!inventoryGO) inventoryGO = GameObject::Find("Tidewell");
    GameObject* root = inventoryGO.get();
    if (!root) return;
    // The bar may already have set this in its own Awake; that value is kept.
    if (!hotbar) hotbar = root->GetComponent<UI_Hotbar>();
    inv = root->GetComponent<UI_Inventory>();
    itemList = root->GetComponent<UI_ItemsList>();
    eventManager = root->GetComponent<UI_EventManager>();
}

void UI_HotbarSlot::Click() {
    if (UI_Hotbar* bar = hotbar.get()) bar->ActivateItem(slotID);
}

void UI_HotbarSlot::DragItem() {
    UI_Slot* linked = SlotReference.Reference.get();
    if (!linked) return;
    UI_Inventory* inventory = inv.get();
    // An empty linked slot gives -1, yet the drag is still recorded below. EndDrag looks only at
    // dragStartHotID, so such a button can be unlinked too.
    UI_Inventory::dragItem = inventory && inventory->IsFilled(linked->slotID)
                                 ? inventory->Slots().ItemIn(linked->slotID)
                                 : -1;
    UI_Inventory::dragStartHotID = slotID;
    UI_Inventory::dragStartID = UI_Inventory::dragStartConID = UI_Inventory::dragStartEquipID = -1;
}

void UI_HotbarSlot::EndDrag() {
    if (UI_Inventory::dragStartHotID != slotID) return;
    const bool overNothing = UI_Inventory::dropID == -1 && UI_Inventory::dropConID == -1 &&
                             UI_Inventory::dropHotID == -1 && UI_Inventory::dropEquipID == -1;
    if (overNothing) {
        // The slot holds a handle back to its button, so a live link is undone through the slot;
        // the reference is cleared directly only when that slot is gone.
        if (UI_Slot* linked = SlotReference.Reference.get())
            linked->ClearHotConnection();
        else
            SlotReference.Clear();
    }
    GameObject* open = UI_Inventory::openedContainer.get();
    if (BaseContainer* container = open ? open->GetComponent<BaseContainer>() : nullptr) container->UpdateContainerUI();
    if (UI_Inventory* inventory = inv.get()) inventory->UpdateInventoryUI();
    if (UI_Hotbar* bar = hotbar.get()) bar->UpdateHotbarUI();
    UI_Inventory::ResetDragState();
}

void UI_HotbarSlot::SetDropID() { UI_Inventory::dropHotID = slotID; }

void UI_HotbarSlot::ResetDropID() {
    // If button 3 was entered before button 2 hears of the exit, dropHotID is already 3 and button
    // 2 must leave it.
    if (UI_Inventory::dropHotID == slotID) UI_Inventory::dropHotID = -1;
}

void UI_HotbarSlot::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) Click();
}

void UI_HotbarSlot::OnBeginDrag(PointerEventData&) { DragItem(); }

void UI_HotbarSlot::OnDrag(PointerEventData&) {}

void UI_HotbarSlot::OnEndDrag(PointerEventData&) { EndDrag(); }

void UI_HotbarSlot::OnDrop(PointerEventData&) { SetDropID(); }

void UI_HotbarSlot::OnPointerEnter(PointerEventData&) { SetDropID(); }

void UI_HotbarSlot::OnPointerExit(PointerEventData&) { ResetDropID(); }
