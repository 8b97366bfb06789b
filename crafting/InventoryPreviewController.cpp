/*
 * Shows the first filled slot's name and description each time the panel is enabled, without
 * following later inventory changes.
 */
#include "crafting/InventoryPreviewController.h"

#include "items/UI_Inventory.h"

using namespace engine;

void InventoryPreviewController::OnEnable() {
    UI_Inventory* inventory = inv.get();
    if (!inventory) return;
    for (int slot = 0; slot < inventory->SlotCount(); ++slot)
        if (UI_Item* item = inventory->allSlots(slot)) {
            if (Text* t = name.get()) t->text = item->name;
            if (Text* t = description.get()) t->text = item->desc;
            return;
        }
    // An empty inventory blanks both texts, so no earlier item lingers.
    if (Text* t = name.get()) t->text.clear();
    if (Text* t = description.get()) t->text.clear();
}
