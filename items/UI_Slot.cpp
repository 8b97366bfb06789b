/*
 * Turns pointer events on one inventory slot into selection, item use and stack moves. The drag
 * state is static on UI_Inventory, and slots, containers and hotbar buttons meet through it:
 * DragItem writes the source, the place under the pointer writes a drop id, and DropItem on the
 * source slot reads the ids and picks one path. The ids have to last until DropItem has read them,
 * so the clean-up comes after it. Bind fills the references to the inventory root's components,
 * and the methods test them before use.
 */
#include "items/UI_Slot.h"

#include <utility>

#include "engine/core/Find.h"
#include "engine/log/Log.h"
#include "items/BaseContainer.h"
#include "items/ItemCatalogue.h"
#include "items/ItemLinks.h"
#include "items/UI_EventManager.h"
#include "items/UI_Hotbar.h"
#include "items/UI_HotbarSlot.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsList.h"

using namespace engine;

namespace {
// Looks the container up afresh on every call; null means that none is open or that the opened
// object carries no BaseContainer.
BaseContainer* OpenContainer() {
    GameObject* open = UI_Inventory::openedContainer.get();
    return open ? open->GetComponent<BaseContainer>() : nullptr;
}
}  // namespace

void UI_Slot::Awake() {
    Bind(nullptr);
    // The ids are static, so a slot that wakes clears them for all slots.
    ResetStuff();
    // Slots sit in the grid; a search of the whole scene per slot is only the fallback.
    Transform* holder = transform()->parent();
    parent = holder && holder->gameObject()->name() == "SlotsGrid" ? holder->gameObject() : GameObject::Find("SlotsGrid");
}

void UI_Slot::Bind(UI_Inventory* inventory) {
    // An inventory passed in replaces the remembered root; the search by name runs only when there
    // is neither, as with Bind(nullptr) on a slot that has no root yet.
    if (inventory) inventoryGO = inventory->gameObject();
    if (!inventoryGO) inventoryGO = GameObject::Find("Tidewell");
    GameObject* root = inventoryGO.get();
    if (!root) return;
    inv = root->GetComponent<UI_Inventory>();
    itemList = root->GetComponent<UI_ItemsList>();
    eventManager = root->GetComponent<UI_EventManager>();
    hotbar = root->GetComponent<UI_Hotbar>();
}

UI_Inventory* UI_Slot::Inventory() const { return inv.get(); }

// IsCleared and IsSelected are static, so one pair serves all slots. With slots 0 and 1 empty and
// 2 and 3 filled, slot 0 hides the old preview, slot 2 selects itself and slot 3 leaves that
// selection alone.
void UI_Slot::OnEnable() {
    UI_Inventory* inventory = Inventory();
    if (!inventory) return;
    // Opening the panel shows the lowest filled slot: slots are enabled in child order.
    if (!IsCleared) {
        inventory->HideSlotPreview();
        IsCleared = true;
    }
    if (inventory->IsFilled(slotID) && !IsSelected) {
        OnSlotClick();
        IsSelected = true;
    }
}

void UI_Slot::OnDisable() {
    // Rearms both flags, so the next opening of the panel clears and selects again.
    IsCleared = false;
    IsSelected = false;
    // A drag whose source is hidden can no longer end on it.
    if (UI_Inventory::dragStartID == slotID && UI_Inventory::dragItem != -1) UI_Inventory::ResetDragState();
}

void UI_Slot::Update() {
    const UI_HotbarSlot* button = hotSlot.get();
    idHot = button ? button->slotID : -1;
}

void UI_Slot::OnSlotClick() {
    UI_Inventory::selectedSlot = slotID;
    if (UI_Inventory* inventory = Inventory()) inventory->ActivateItemPreview();
}

void UI_Slot::UseItem() {
    UI_Inventory* inventory = Inventory();
    if (!inventory || !inventory->IsFilled(slotID)) return;
    if (!inventory->allowPreviewWin)
        inventory->ContextMenuEquip(slotID);
    else
        OnSlotClick();
}

void UI_Slot::checkMouseDoubleClick() {
    if (mouseClicks >= 2)
        Log::Info("Double Click");
    else
        UseItem();
    mouseClicks = 0;
    mouseClicksStarted = false;
}

void UI_Slot::DragItem() {
    UI_Inventory* inventory = Inventory();
    if (!inventory || !inventory->allowDragDrop || !inventory->IsFilled(slotID)) return;
    // dragItem doubles as the sign that a drag runs: OnDisable, DropItem and OnEndDrag read -1 as
    // none. The other start ids are cleared so that this slot is the drag's one source.
    UI_Inventory::dragItem = inventory->Slots().ItemIn(slotID);
    UI_Inventory::dragStartID = slotID;
    UI_Inventory::dragStartConID = UI_Inventory::dragStartEquipID = UI_Inventory::dragStartHotID = -1;
    if (UI_EventManager* events = eventManager.get()) events->OnDragBegin(slotID);
}

void UI_Slot::SetDropID() { UI_Inventory::dropID = slotID; }

void UI_Slot::ResetDropID() {
    // Leaving a slot forgets it only if it is still the one named; the next slot may already
    // have been entered.
    if (UI_Inventory::dropID == slotID) UI_Inventory::dropID = -1;
}

// The checks in OnDisable, DropItem and OnEndDrag also ask for a dragItem other than -1, so the
// dragStartID left standing here does not count as a running drag.
void UI_Slot::ResetStuff() {
    UI_Inventory::dragItem = -1;
    UI_Inventory::dragStartEquipID = UI_Inventory::dragStartConID = UI_Inventory::dragStartHotID = -1;
    UI_Inventory::dropID = UI_Inventory::dropEquipID = UI_Inventory::dropConID = UI_Inventory::dropHotID = -1;
    UI_Inventory::dragHotID = -1;
}

void UI_Slot::ConsumeItem() {
    if (UI_Inventory* inventory = Inventory()) inventory->Consume(slotID);
}

void UI_Slot::Selected() {
    Transform* frame = transform()->GetChild(0);
    if (frame) frame->gameObject()->SetActive(true);
}

void UI_Slot::Unselected() {
    Transform* frame = transform()->GetChild(0);
    if (frame) frame->gameObject()->SetActive(false);
}

void UI_Slot::ClearHotConnection() {
    // The button's side goes first, because hotSlot is what leads to the button.
    if (UI_HotbarSlot* button = hotSlot.get()) button->SlotReference.Clear();
    hotSlot = nullptr;
}

void UI_Slot::UpdateHotbarUI() {
    if (UI_Hotbar* bar = hotbar.get()) bar->UpdateHotbarUI();
}

void UI_Slot::Link(UI_Slot* slot, UI_HotbarSlot* button) {
    // Without a button the slot keeps the link it already has.
    if (!slot || !button) return;
    // Example: slot 2 is on button A and slot 5 on button B. Linking slot 2 to B frees A, then
    // unlinks slot 5 from B, then joins 2 and B.
    slot->ClearHotConnection();
    if (UI_Inventory* inventory = slot->Inventory())
        for (int i = 0; i < inventory->SlotCount(); ++i)
            if (UI_Slot* other = inventory->SlotAt(i); other && other->hotSlot.get() == button) other->ClearHotConnection();
    // Both sides are set last: ClearHotConnection on the former holder also clears the button's
    // reference, and would wipe a link made earlier.
    slot->hotSlot = button;
    button->SlotReference.SetReference(slot);
}

void UI_Slot::ToHotBar(int dropHotId) {
    UI_Inventory::dropHotID = dropHotId;
    UI_Inventory::dragStartID = slotID;
    UI_Hotbar* bar = hotbar.get();
    Link(this, bar ? bar->Button(dropHotId) : nullptr);
    UpdateHotbarUI();
    // A drop id left set here would send the next drag released over nothing to this button.
    ResetStuff();
}

// --- Ending a drag ---

void UI_Slot::DropItem() {
    UI_Inventory* inventory = Inventory();
    if (!inventory || UI_Inventory::dragItem == -1 || UI_Inventory::dragStartID != slotID) return;
    // The stack may have gone since the drag began. The slot and container paths use the item
    // without a null check, so an empty slot must end the drag here.
    if (!inventory->IsFilled(slotID)) {
        UI_Inventory::ResetDragState();
        return;
    }
    const int target = UI_Inventory::dropID, container = UI_Inventory::dropConID, button = UI_Inventory::dropHotID;
    // When several ids are set, an inventory slot wins over a container and a container over the
    // hotbar. A dropEquipID alone rules out the drop outside but has no path of its own, so
    // nothing moves.
    if (target == -1 && container == -1 && button == -1 && UI_Inventory::dropEquipID == -1)
        DropOutside(*inventory);
    else if (target != -1)
        DropOnSlot(*inventory, target);
    else if (container != -1)
        DropOnContainer(*inventory, container);
    else if (button != -1)
        DropOnHotbar(button);

    // From here on everything runs whichever path was taken, even after a refused move, and the
    // drag state is reset last.
    if (UI_EventManager* events = eventManager.get()) events->OnDragEnd(slotID, target);
    inventory->UpdateInventoryUI();
    UpdateHotbarUI();
    if (BaseContainer* open = OpenContainer(); open && open->IsPlainContainer()) open->UpdateContainerUI();
    UI_Inventory::ResetDragState();
}

void UI_Slot::DropOutside(UI_Inventory& inventory) {
    if (!inventory.dropWhenDragOutOfInv) return;
    ClearHotConnection();
    // DropItemButton is given no slot number, so the selection is pointed at this slot first.
    UI_Inventory::selectedSlot = slotID;
    inventory.DropItemButton(true);
    isEquiped = false;
}

void UI_Slot::DropOnSlot(UI_Inventory& inventory, int target) {
    // A release over the source slot changes nothing, and the range test keeps a stray id away
    // from SlotAt and MoveStack.
    if (target == slotID || !(target >= 0 && target < inventory.SlotCount())) return;
    UI_Slot* other = inventory.SlotAt(target);
    const UI_Item* item = inventory.allSlots(slotID);
    const StackMove move = inventory.Slots().MoveStack(slotID, target, item->maxStack);
    if (move == StackMove::Refused) return;
    // The equipped mark goes with a stack that leaves its slot whole.
    if (other && move != StackMove::Topped) std::swap(isEquiped, other->isEquiped);
    // The hotbar button goes along to the target slot; Link clears this slot's side and frees the
    // button the target had before.
    if (UI_HotbarSlot* button = hotSlot.get(); button && other) Link(other, button);
}

void UI_Slot::DropOnContainer(UI_Inventory& inventory, int target) {
    BaseContainer* open = OpenContainer();
    if (!open || !open->IsOpen()) return;
    auto& templates = open->ContainerSlots();
    auto& stacks = open->StackSlots();
    auto& durabilities = open->AllDur();
    // Templates and stacks are read by the same index, so the target must lie inside both. The
    // durabilities may be fewer and get their own test below.
    if (target < 0 || target >= static_cast<int>(templates.size()) || target >= static_cast<int>(stacks.size())) return;

    UI_Item* item = inventory.allSlots(slotID);
    // The hook stays with the player: a new life gives one, and no path may lose it.
    if (item->itemID == UI_Inventory::kUndroppableItem) return;
    const UI_Item* there = templates[target].get();
    // A taken container slot accepts only the same item; with another one, both stacks stay where
    // they are.
    if (there && there->itemID != item->itemID) return;
    const int s = inventory.allSlotsStack(slotID);
    const int c = there ? stacks[target] : 0;
    // Example with a maxStack of 20: 15 there and 8 here make 23, so the container slot goes to 20
    // and 3 stay here. This slot remains filled, so its equipped mark and hotbar link stay too.
    // With 5 there, the sum of 13 fits and the whole stack moves.
    if (there && c + s > item->maxStack) {
        stacks[target] = there->maxStack;
        inventory.Slots().SetCount(slotID, c + s - there->maxStack);
        return;
    }
    // The whole stack leaves the inventory: a tool of it in the hand is put away before it goes.
    if (isEquiped) inventory.ForceUnequip();
    isEquiped = false;
    if (there) {
        stacks[target] = c + s;
    } else {
        templates[target] = item;
        stacks[target] = s;
        if (item->hasDurability && target < static_cast<int>(durabilities.size()))
            durabilities[target] = inventory.allDur(slotID);
    }
    // Emptied only now, because allDur above still reads this slot.
    inventory.ClearSlot(slotID);
}

// The tutorial hooks are tested before they are called, so a drop works where none is installed.
void UI_Slot::DropOnHotbar(int button) {
    UI_Hotbar* bar = hotbar.get();
    Link(this, bar ? bar->Button(button) : nullptr);
    // The tutorial asks for the spear on the hotbar.
    if (ItemLinks::tutorialInventorySlot && ItemLinks::passTaskCheck &&
        ItemLinks::tutorialInventorySlot(FixedItemIds::Spear) == slotID)
        ItemLinks::passTaskCheck(5);
}

// --- Pointer events ---

void UI_Slot::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Right) {
        PerformRightClick();
        // The menu with use, drop and split opens at the pointer.
        if (UI_Inventory* inventory = Inventory()) inventory->ShowContextMenu(slotID, eventData.position);
        return;
    }
    if (eventData.button == PointerEventData::InputButton::Left) checkMouseDoubleClick();
}

void UI_Slot::OnBeginDrag(PointerEventData&) { DragItem(); }

// Nothing to do per movement: the enter and exit events keep the drop id current.
void UI_Slot::OnDrag(PointerEventData&) {}

void UI_Slot::OnEndDrag(PointerEventData&) {
    if (UI_Inventory::dragStartID != slotID || UI_Inventory::dragItem == -1) return;
    DropItem();
    // Must follow DropItem: run first, it would set dragItem to -1 and DropItem would return
    // without moving anything.
    ResetStuff();
}

void UI_Slot::OnDrop(PointerEventData&) { SetDropID(); }

void UI_Slot::OnPointerEnter(PointerEventData&) {
    SetDropID();
    if (UI_Inventory* inventory = Inventory()) inventory->ShowHoverName(slotID);
}

void UI_Slot::OnPointerExit(PointerEventData&) {
    ResetDropID();
    if (UI_Inventory* inventory = Inventory()) inventory->HideHoverName(slotID);
}
