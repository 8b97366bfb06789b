#pragma once
// What a hotbar button shows of the inventory slot it is linked to: the slot itself and a copy
// of its icon and count text, refreshed on demand. A plain value kept by the button.
#include <string>

#include "engine/core/Object.h"

class UI_Slot;

class InventorySlotReference {
public:
    engine::Ref<UI_Slot> Reference;
    std::string Preview;        // sprite of the slot's icon (child 1)
    std::string CountObject;    // text of the slot's count (child 2)

    // Links `slot` (may be null) and copies its icon and count.
    void SetReference(UI_Slot* slot);
    // Copies the linked slot's icon and count; both empty without a link (or once the slot is gone).
    void UpdateReference();
    // Unlinks and refreshes.
    void Clear();
    // Exchanges two references.
    static void Swap(InventorySlotReference& first, InventorySlotReference& second);
    // Moves the reference of `sender` to `receiver` and empties `sender`.
    static void Send(InventorySlotReference& sender, InventorySlotReference& receiver);
};
