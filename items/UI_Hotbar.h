#pragma once
// The hotbar, on the inventory root: a short row of buttons (children of slotsHolder), each
// linked to an inventory slot, showing its icon and count. Digit keys 1 to 9 press buttons 1 to 9;
// a key without a button (6 to 9 on the five-button bar) does nothing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "items/UI_Item.h"

class UI_HotbarSlot;

class UI_Hotbar : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> hotSlotsGO;   // the buttons, in child order
    std::vector<engine::Ref<UI_Item>> hotbarSlots;             // one entry per button; only the length is used
    std::vector<int> hotbarStack;
    std::vector<float> hotDurability;
    engine::Ref<engine::Transform> slotsHolder;
    bool allowHotKeys = true;
    bool autoAdjustSlots = true;
    std::string defaultEmpty;                                  // sprite of an unlinked button

    // With autoAdjustSlots, one entry per child of slotsHolder, each button numbered by its index.
    void Awake() override;
    void Update() override;

    // Uses the item of the slot linked to button `index`, then redraws; nothing for a button
    // that does not exist or is unlinked.
    void ActivateItem(int index);
    // Shows each linked button's slot icon and count, and defaultEmpty and "0" on the others.
    void UpdateHotbarUI();
    // The same for button `index` alone (nothing for a button that does not exist).
    void UpdateButton(int index);
    // Button `index`, or nullptr.
    UI_HotbarSlot* Button(int index) const;
    int Count() const { return static_cast<int>(hotSlotsGO.size()); }
};
