// The inventory's actions on one chosen slot: the preview panel, using an item (equip, consume,
// unlock, build), dropping and splitting.
#include <string>

#include "engine/core/Prefab.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/ItemLinks.h"
#include "items/UI_ContextButton.h"
#include "items/UI_Hotbar.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemActivate.h"
#include "items/UI_Slot.h"
#include "player/Unit.h"
#include "equipment/EquipmentController.h"

using namespace engine;

namespace {
// An unset reference is skipped, so a panel built without one of its optional parts still works.
void Show(const Ref<GameObject>& object, bool visible) {
    if (GameObject* go = object.get()) go->SetActive(visible);
}
std::string Upper(std::string text) {
    // Only the ASCII letters a to z are shifted; digits, spaces and the bytes of accented letters
    // pass through unchanged. The text is a copy, so the caller's string keeps its case.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
// The use button's label lives in its first child.
void Label(const Ref<GameObject>& button, const std::string& text) {
    GameObject* go = button.get();
    Transform* first = go && go->transform()->childCount() > 0 ? go->transform()->GetChild(0) : nullptr;
    if (Text* label = first ? first->gameObject()->GetComponent<Text>() : nullptr) label->text = Upper(text);
}
}  // namespace

// --- Preview panel ---

void UI_Inventory::ActivateItemPreview() {
    // This check also covers a selection of -1 and protects the template reads below, since
    // allSlots gives nullptr for an empty slot. When the selected slot has just lost its last
    // unit, the next refresh ends here and the selection is dropped.
    if (!IsFilled(selectedSlot)) {
        HideSlotPreview();
        return;
    }
    const int slot = selectedSlot;
    const UI_Item* item = allSlots(slot);
    const bool droppable = item->itemID != kUndroppableItem;
    Show(dropButton, droppable);
    // Dropping the whole stack is offered from two units up; for a single unit the plain drop
    // button does the same job.
    Show(dropallButton, droppable && allSlotsStack(slot) > 1);

    ShowOnlyFrame(slot);

    const UI_Slot* chosen = SlotAt(slot);
    if (item->itemCat == "Equipment") {
        Show(ecButton, true);
        Label(ecButton, chosen && chosen->isEquiped ? "Unequip" : "Equip");
    } else if (item->itemCat == "Consumable") {
        Show(ecButton, true);
        Label(ecButton, "Consume");
    } else if (item->itemCat == "BuildingBlock") {
        Show(ecButton, true);
        // The category strings are compared exactly. A category other than these three, "Normal"
        // included, gets no use button.
        Label(ecButton, "Build");
    } else {
        Show(ecButton, false);
    }

    if (Text* t = itemName.get()) t->text = item->name;
    if (Text* t = itemPreview.get()) t->text = item->desc;
    if (Image* icon = itemIcon.get()) icon->sprite = item->itemPreview;

    // The durability bar comes last because both early returns below leave the method; a step
    // added after them would be skipped for items without durability.
    Image* bar = durBar.get();
    if (!bar) return;
    // A bar left over from a durable item would misreport an item that has none.
    bar->gameObject()->SetActive(item->hasDurability);
    if (!item->hasDurability) return;
    const float durability = allDur(slot);
    // Durability runs from 0 to 100 here: 35 gives a vertical scale of 0.35 and the half colour.
    // The limits belong to the lower band, so exactly 50 is drawn in halfDur and exactly 20 in
    // lowDur.
    bar->transform()->set_localScale({1.0f, durability / 100.0f, 1.0f});
    bar->color = durability > 50.0f ? fullDur : durability > 20.0f ? halfDur : lowDur;
}

void UI_Inventory::HideSlotPreview() {
    // The selection is shared static state, so a caller that still needs the slot number must copy
    // it before anything that can reach this method, as the drop methods do.
    selectedSlot = -1;
    if (Text* t = itemName.get()) t->text.clear();
    if (Text* t = itemPreview.get()) t->text.clear();
    ShowOnlyFrame(-1);
    Show(ecButton, false);
    Show(dropButton, false);
    Show(dropallButton, false);
    if (Image* bar = durBar.get()) bar->gameObject()->SetActive(false);
}

// --- Using an item ---

int UI_Inventory::ContextSlot() const {
    GameObject* menu = contextMenu.get();
    // A missing menu or a menu without its button component yields -1, which the callers' IsFilled
    // and CanSplit checks turn into no action.
    const UI_ContextButton* button = menu ? menu->GetComponent<UI_ContextButton>() : nullptr;
    return button ? button->slotID : -1;
}

void UI_Inventory::HideContextMenu() { Show(contextMenu, false); }

void UI_Inventory::ShowContextMenu(int slot, Vector2 at) {
    GameObject* menu = contextMenu.get();
    auto* button = menu ? menu->GetComponent<UI_ContextButton>() : nullptr;
    if (!allowContextMenu || !button || !IsFilled(slot)) return;
    // The slot number is stored on the menu itself; the menu's drop, split and use actions read it
    // back through ContextSlot. Hiding the menu does not reset it.
    button->slotID = slot;
    // The menu acts on its slot, so the preview shows that slot too: the two never name
    // different items.
    selectedSlot = slot;
    ActivateItemPreview();
    // This is decided once, at opening. ContextMenuSplit asks CanSplit again, because the row may
    // have changed while the menu stood open.
    Show(contextSplitButton, CanSplit(slot));
    menu->SetActive(true);
    menu->transform()->SetAsLastSibling();
    menu->transform()->set_position({at.x, at.y, 0.0f});
}

void UI_Inventory::ClearEquippedMarks() {
    // This touches the marks alone; putting the tool away is up to the caller.
    for (int i = 0; i < SlotCount(); ++i)
        if (UI_Slot* s = SlotAt(i)) s->isEquiped = false;
}

void UI_Inventory::MarkOnlyEquipped(int slot) {
    for (int i = 0; i < SlotCount(); ++i)
        if (UI_Slot* s = SlotAt(i)) s->isEquiped = i == slot;
}

bool UI_Inventory::EquipCopy(const UI_Item* item, int slot) {
    EquipmentController* equipment = PlayerEquipment();
    UI_Slot* s = SlotAt(slot);
    // Both are checked before the copy is made, so this exit has nothing to clean up.
    if (!equipment || !s) return false;
    s->isEquiped = true;
    GameObject* copy = Instantiate(item->gameObject());
    // The tool in the hand is not an item any more: it must not be picked up or saved as one.
    if (UI_Item* copiedItem = copy->GetComponent<UI_Item>()) Destroy(copiedItem);
    // The tool may sit on the copy's root or on one of its children; the root is tried first.
    IEquipmentItem* tool = copy->GetComponent<IEquipmentItem>();
    if (!tool) tool = copy->GetComponentInChildren<IEquipmentItem>(true);
    if (!tool) Log::Warning("UI_Inventory: item " + std::to_string(item->itemID) + " has no tool to equip");
    // A template without a tool takes the same answer, -1, as a refused swap, so one branch
    // destroys the copy and clears the mark for both.
    const int answer = tool ? equipment->Equip(tool, slot) : -1;
    if (answer == -1) {
        Destroy(copy);
        s->isEquiped = false;
        return false;
    }
    // The other marks go only after Equip has accepted. On a refusal the slot of the tool still in
    // the hand keeps its mark.
    MarkOnlyEquipped(slot);
    return true;
}

void UI_Inventory::ContextMenuEquip(int itemIDForced) {
    const int slot = itemIDForced == -1 ? ContextSlot() : itemIDForced;
    if (!IsFilled(slot)) {
        UpdateInventoryUI();
        return;
    }
    const UI_Item* item = allSlots(slot);
    // The id is kept so that the wear and single-use steps at the end can tell whether the slot
    // still holds the item that was used.
    const int id = slots_.ItemIn(slot);
    // The event goes out before the outcome is known, so listeners also hear of an equip or a
    // build that is refused further down.
    Post(this, GameEvents::ITEM_CONSUME_EQUIP, id);

    const std::string& category = item->itemCat;
    if (category == "Normal") {
        if (UI_ItemActivate* a = activate_.get()) a->ActivateItem(id, category, 0);
    } else if (category == "Equipment") {
        UI_Slot* s = SlotAt(slot);
        // The mark decides the direction: a marked slot is unequipped, an unmarked one equipped.
        // If the equipment reports nothing in the hand, the mark is simply cleared.
        if (s && s->isEquiped) {
            s->isEquiped = false;
            EquipmentController* equipment = PlayerEquipment();
            if (equipment && equipment->IsEquiped()) {
                // A busy tool stays in the hand, and so does its mark.
                if (equipment->Unequip() == -1)
                    s->isEquiped = true;
                else
                    ClearEquippedMarks();
            }
        } else if (!EquipCopy(item, slot)) {
            // Returning here skips the wear below, so a refused equip costs no durability.
            UpdateInventoryUI();
            return;
        }
    } else if (category == "Consumable") {
        if (UI_ItemActivate* a = activate_.get()) a->ActivateItem(id, category, 0);
        Unit* player = PlayerUnit();
        // An item may carry several effects, applied in list order; an entry that does not parse
        // is skipped and the rest still apply.
        for (const std::string& entry : item->statsToEditOnConsume) {
            auto effect = UI_Item::ParseConsumeEffect(entry);
            if (!effect) continue;
            if (player) player->Affect(effect->attribute, effect->value);
            if (effect->attribute == "WaterSatiety" || effect->attribute == "FoodSatiety") PassTutorialTask(3);
        }
    } else if (category == "BuildingBlock") {
        // The lowest slot with a construction tool wins, and the loop stops there. While the
        // carriesConstructionTool hook is unset no slot qualifies, and building is refused.
        int hammer = -1;
        for (int i = 0; i < SlotCount() && hammer < 0; ++i)
            if (const UI_Item* candidate = allSlots(i);
                candidate && ItemLinks::carriesConstructionTool &&
                ItemLinks::carriesConstructionTool(candidate->gameObject()))
                hammer = i;
        if (hammer < 0) {
            Log::Info("U dont have a hammer to build");
            UpdateInventoryUI();
            return;
        }
        const UI_Slot* hammerSlot = SlotAt(hammer);
        // A hammer already marked as equipped is used as it is. If it has to be equipped first and
        // that fails, the method leaves before a block is created or a unit is taken.
        if (!(hammerSlot && hammerSlot->isEquiped) && !EquipCopy(allSlots(hammer), hammer)) {
            UpdateInventoryUI();
            return;
        }
        GameObject* block = Instantiate(item->gameObject());
        std::any junctions = ItemLinks::junctionManagerOf ? ItemLinks::junctionManagerOf(block) : std::any();
        Post(this, GameEvents::TOOLEVENT_ITEMCHANGEPre, junctions);
        // DropItemButton works on the selection, so the block's slot is selected first. Passing
        // false leaves out ITEM_DROP; if this was the last unit, ITEMDROPED is still posted and
        // the hotbar link cleared.
        selectedSlot = slot;
        DropItemButton(false);
    }

    // Wear and single use apply only while the slot still holds what was used.
    if (slots_.ItemIn(slot) == id && item->hasDurability && item->useDurability > 0.0f) {
        // With a wear of 4 per use, a durability of 10 becomes 6, while a durability of 4 would
        // reach 0 and costs the unit instead.
        if (allDur(slot) - item->useDurability > 0.0f)
            slots_.SetDurability(slot, allDur(slot) - item->useDurability);
        else
            RemoveOneAfterUse(slot);
    }
    // The id is compared again because the wear step may just have emptied the slot.
    if (slots_.ItemIn(slot) == id && item->destroyOnUse) RemoveOneAfterUse(slot);
    UpdateInventoryUI();
}

// Unlike DropLastUnit, this posts no ITEMDROPED and does not itself clear the hotbar link.
void UI_Inventory::RemoveOneAfterUse(int slot) {
    // A tool worn out while in the hand goes with it.
    if (slots_.RemoveUnit(slot)) PutAwayIfEquipped(slot);
}

void UI_Inventory::PutAwayIfEquipped(int slot) {
    UI_Slot* s = SlotAt(slot);
    // Emptying an unmarked slot must not disturb a tool equipped from another slot.
    if (!s || !s->isEquiped) return;
    ForceUnequip();
    s->isEquiped = false;
}

// --- Dropping and splitting ---

void UI_Inventory::DropLastUnit(int slot) {
    // The id is read before ClearSlot wipes it, because the event carries it. The hotbar is
    // redrawn last, once the link and the slot are both cleared.
    const int id = slots_.ItemIn(slot);
    UI_Slot* s = SlotAt(slot);
    if (s) s->ClearHotConnection();
    Post(this, GameEvents::ITEMDROPED, id);
    ClearSlot(slot);
    PutAwayIfEquipped(slot);
    if (UI_Hotbar* h = hotbar_.get()) h->UpdateHotbarUI();
}

// The slot must be filled: a count of 0 would take the second branch and ask for -1. A stack of 5
// just becomes 4, without ITEMDROPED.
void UI_Inventory::DropOneUnit(int slot) {
    if (allSlotsStack(slot) == 1)
        DropLastUnit(slot);
    else
        slots_.SetCount(slot, allSlotsStack(slot) - 1);
}

void UI_Inventory::DropItemButton(bool platSound) {
    // The number is copied because the closing redraw can reset selectedSlot when the slot has
    // emptied.
    const int slot = selectedSlot;
    if (!IsFilled(slot)) {
        UpdateInventoryUI();
        return;
    }
    if (slots_.ItemIn(slot) == kUndroppableItem) return;
    if (platSound) Post(this, GameEvents::ITEM_DROP);
    DropOneUnit(slot);
    UpdateInventoryUI();
}

void UI_Inventory::DropAllButton() {
    const int slot = selectedSlot;
    if (!IsFilled(slot)) {
        UpdateInventoryUI();
        return;
    }
    const int id = slots_.ItemIn(slot);
    if (id == kUndroppableItem) return;
    Post(this, GameEvents::ITEM_DROP);
    Log::Info(std::to_string(id));
    // DropLastUnit clears the slot whatever its count, so a stack of 7 goes in one step with a
    // single ITEMDROPED.
    DropLastUnit(slot);
    UpdateInventoryUI();
}

void UI_Inventory::ContextMenuDrop() {
    const int slot = ContextSlot();
    // The respawn item is kept here too: it is the one item every path promises never to lose.
    if (IsFilled(slot) && slots_.ItemIn(slot) != kUndroppableItem) {
        if (allSlotsStack(slot) == 1) Log::Info(std::to_string(slots_.ItemIn(slot)));
        DropOneUnit(slot);
    }
    // The redraw and the hiding run even when nothing was dropped, so the menu closes on a refused
    // item too.
    UpdateInventoryUI();
    HideContextMenu();
}

// The range check comes first, so the model is not asked about a slot outside the row.
bool UI_Inventory::CanSplit(int slot) const { return Valid(slot) && slots_.CanSplit(slot); }

GameObject* UI_Inventory::HoverBox() const {
    if (GameObject* box = hoverBox.get()) return box;
    Text* label = hoverName.get();
    return label ? label->gameObject() : nullptr;
}

void UI_Inventory::ShowHoverName(int slot) {
    Text* label = hoverName.get();
    GameObject* go = HoverBox();
    if (!label || !go) return;
    if (!IsFilled(slot)) {
        // Passing the remembered slot satisfies the comparison in HideHoverName; with no name
        // showing it is -1 and nothing happens.
        HideHoverName(hoveredSlot_);
        return;
    }
    hoveredSlot_ = slot;
    label->text = allSlots(slot)->name;
    // Just above the slot, drawn over its neighbours.
    if (GameObject* slotObject = slotGOs[static_cast<size_t>(slot)].get()) {
        Vector3 at = slotObject->transform()->position();
        go->transform()->set_position({at.x, at.y + 40.0f, at.z});
    }
    go->SetActive(true);
    go->transform()->SetAsLastSibling();
}

void UI_Inventory::HideHoverName(int slot) {
    // If the pointer enters slot 4 before slot 3 reports its leaving, hoveredSlot_ is already 4,
    // and the late call for 3 must not hide the new name.
    if (slot != hoveredSlot_ || slot == -1) return;
    hoveredSlot_ = -1;
    if (GameObject* go = HoverBox()) go->SetActive(false);
}

void UI_Inventory::ContextMenuSplit() {
    const int slot = ContextSlot();
    // A stack of 7 sends 3 units to the empty slot and keeps 4.
    if (CanSplit(slot)) slots_.Split(slot);
    UpdateInventoryUI();
    HideContextMenu();
}
