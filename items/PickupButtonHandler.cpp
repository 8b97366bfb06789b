#include "items/PickupButtonHandler.h"

#include "items/UI_Inventory.h"

void PickupButtonHandler::Pickup() {
    UI_Inventory* inventory = inv.get();
    BaseContainer* box = container.get();
    if (!inventory || !box) return;
    auto& templates = box->ContainerSlots();
    auto& stacks = box->StackSlots();
    for (size_t i = 0; i < templates.size() && i < stacks.size(); ++i) {
        const UI_Item* item = templates[i].get();
        if (!item || stacks[i] < 1) continue;
        // The whole stack goes in as far as there is room; the rest waits in the slot.
        const int stored = inventory->PickupItems(item->itemID, stacks[i]);
        stacks[i] -= stored;
        if (stacks[i] < 1) {
            templates[i] = nullptr;
            stacks[i] = 0;
        }
    }
    box->UpdateContainerUI();
    if (!box->IsPlainContainer()) inventory->UpdateCraftingUI();
}
