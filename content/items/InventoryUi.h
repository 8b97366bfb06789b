#pragma once
// The inventory's interface objects, built for a game scene:
// - the inventory root "Tidewell" (catalogue, item actions, hotbar, inventory), with the hidden
//   inventory panel (slot grid "SlotsGrid", preview panel, expand button), the hotbar strip, the
//   drag icon, the container panel, the context menu, the name shown over a hovered slot, the
//   screen message line ("ScreenMessage", see items/ScreenMessage.h) and the button sounds;
// - the shared action button.
// Both need the item catalogue loaded (content::LoadItemCatalogue) and an event system in the
// scene for pointer input (one is added when the scene has none).
#include <string>

#include "content/items/InventorySprites.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The most slots the interface builds, whatever the player record says.
inline constexpr int kMaxInventorySlots = 120;

// Builds the inventory under `canvas` with as many slots as the saved player record unlocked; a
// recorded count below the smallest inventory or above kMaxInventorySlots builds the default 10. `player` carries the Unit and the EquipmentController (may be
// null; the inventory then stores and shows items but cannot equip or consume). Returns "Tidewell".
engine::GameObject* BuildInventoryUi(engine::Transform* canvas, engine::GameObject* player = nullptr);
// The same with a given slot count (tests, tools).
engine::GameObject* BuildInventoryUi(engine::Transform* canvas, engine::GameObject* player, int slotCount);

// Builds the action button at the bottom-right of `canvas` (pressed by a click or key Z).
engine::GameObject* BuildActionButton(engine::Transform* canvas);

// The sounds of the inventory root's own source: a unit stored, and a unit that found no room
// (made in code and registered under these names when the inventory is built).
inline constexpr const char* kPickupSound = "pickup";
inline constexpr const char* kInventoryFullSound = "inventoryFull";
// The child of "Tidewell" that carries the button sounds (InventoryButtonAudio with its own
// source): "drop" on "ITEM_DROP", and on "ITEM_CONSUME_EQUIP" "eat", "drink" or "equip" by item.
inline constexpr const char* kButtonAudioObject = "InventoryButtonAudio";

// The template of one inventory slot, as the expand button copies it.
inline constexpr const char* kInventorySlotTemplate = "UI:InventorySlot";

}  // namespace content
