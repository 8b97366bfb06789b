#pragma once
// The spear as the player takes it up in the ocean scene: picked into the inventory and equipped
// from its slot's menu, the scene stepped after each.
#include "engine/core/Find.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"
#include "tests/support/SceneFixture.h"
#include "tools/SpearController.h"

namespace creature_tests {

// The equipped spear, or nullptr when there is no inventory or it would not take the spear.
inline SpearController* EquipTheSpear(testing_support::SceneFixture& scene) {
    constexpr int kSpear = 40;
    auto* inventory = engine::FindObjectOfType<UI_Inventory>();
    if (!inventory || !inventory->PickupItem(kSpear)) return nullptr;
    scene.StepFrames(2);
    int slot = -1;
    for (int i = 0; i < inventory->SlotCount(); ++i)
        if (const UI_Item* item = inventory->allSlots(i); item && item->itemID == kSpear) slot = i;
    inventory->ContextMenuEquip(slot);
    scene.StepFrames(2);
    return engine::FindObjectOfType<SpearController>();
}

}  // namespace creature_tests
