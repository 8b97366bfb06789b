// The inventory's developer keys: quick stock for trying things out, only in developer mode.
#include "engine/input/Input.h"
#include "items/ItemCatalogue.h"
#include "items/UI_Inventory.h"

using namespace engine;

void UI_Inventory::DeveloperKeys() {
    // Quick stock for trying things out; only with --dev.
    if (Input::GetKeyDown(KeyCode::O))
        for (int id = FixedItemIds::Plank; id <= FixedItemIds::Mud; ++id)
            for (int n = 0; n < 20; ++n) PickupItem(id);
    if (Input::GetKeyDown(KeyCode::K))
        for (int id : {FixedItemIds::FishingRod, FixedItemIds::CookedFood, FixedItemIds::Fireplace, FixedItemIds::Water,
                       FixedItemIds::Potato, FixedItemIds::Beet, FixedItemIds::Axe, FixedItemIds::RespawnItem,
                       FixedItemIds::Hammer, FixedItemIds::Spear, FixedItemIds::FishingRod})
            PickupItem(id);
    if (Input::GetKeyDown(KeyCode::P)) PickupItem(FixedItemIds::RainCatcher);
    if (Input::GetKeyDown(KeyCode::L))
        for (int n = 0; n < 15; ++n) PickupItem(FixedItemIds::Bolt);
}
