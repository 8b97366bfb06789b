/*
 * Numbers the hotbar's buttons, redraws them and turns digit keys into use of the linked inventory
 * slot. Awake gives each button its index in hotSlotsGO as slotID, and key presses, clicks and
 * redraws all find the button again by that number through Button. What a button shows comes from
 * its SlotReference, so the bar itself stores no items.
 */
#include "items/UI_Hotbar.h"

#include <array>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/UI_HotbarSlot.h"
#include "items/UI_Item.h"
#include "items/UI_Slot.h"

using namespace engine;

void UI_Hotbar::Awake() {
    if (!autoAdjustSlots) return;
    // Cleared before the holder is looked at, so a missing holder leaves a bar with no buttons.
    hotSlotsGO.clear();
    hotbarSlots.clear();
    hotbarStack.clear();
    hotDurability.clear();
    Transform* holder = slotsHolder.get();
    if (!holder) return;
    for (int i = 0; i < holder->childCount(); ++i) {
        GameObject* button = holder->GetChild(i)->gameObject();
        hotSlotsGO.emplace_back(button);
        hotbarSlots.emplace_back();
        hotbarStack.push_back(0);
        hotDurability.push_back(0.0f);
        // A child without the component still keeps its entry, so list indices stay equal to child
        // indices; Button returns nullptr for it.
        if (auto* slot = button->GetComponent<UI_HotbarSlot>()) {
            slot->slotID = i;
            slot->hotbar = this;
        }
    }
}

void UI_Hotbar::Update() {
    if (!allowHotKeys) return;
    static constexpr std::array<KeyCode, 9> kDigits = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                                       KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6,
                                                       KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9};
    // Digit 1 gives index 0; on a five-button bar digit 6 gives index 5, which Button rejects.
    for (int i = 0; i < static_cast<int>(kDigits.size()); ++i)
        if (Input::GetKeyDown(kDigits[static_cast<size_t>(i)])) ActivateItem(i);
}

UI_HotbarSlot* UI_Hotbar::Button(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    GameObject* go = hotSlotsGO[static_cast<size_t>(index)].get();
    return go ? go->GetComponent<UI_HotbarSlot>() : nullptr;
}

void UI_Hotbar::ActivateItem(int index) {
    UI_HotbarSlot* button = Button(index);
    if (!button) return;
    if (UI_Slot* slot = button->SlotReference.Reference.get()) slot->ConsumeItem();
    UpdateHotbarUI();
}

void UI_Hotbar::UpdateHotbarUI() {
    for (int i = 0; i < Count(); ++i) UpdateButton(i);
}

void UI_Hotbar::UpdateButton(int i) {
    UI_HotbarSlot* button = Button(i);
    if (!button) return;
    std::string sprite = defaultEmpty;
    std::string count = "0";
    if (button->SlotReference.Reference) {
        // Refreshed before Preview and CountObject are read, so that the button does not show
        // values from an earlier redraw.
        button->SlotReference.UpdateReference();
        sprite = button->SlotReference.Preview;
        count = button->SlotReference.CountObject;
    }
    Transform* t = button->transform();
    if (Transform* icon = t->Find("Image"))
        if (auto* image = icon->gameObject()->GetComponent<Image>()) image->sprite = sprite;
    if (Transform* text = t->Find("Text"))
        if (auto* label = text->gameObject()->GetComponent<Text>()) label->text = count;
}
