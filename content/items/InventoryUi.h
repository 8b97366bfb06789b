#pragma once
// The inventory's interface objects, built for a game scene:
// - the inventory root "Tidewell" (catalogue, item actions, hotbar, inventory), with the hidden
//   inventory panel (slot grid "SlotsGrid", preview panel, expand button), the hotbar strip, the
//   drag icon, the container panel and the context menu;
// - the shared action button.
// Both need the item catalogue loaded (content::LoadItemCatalogue) and an event system in the
// scene for pointer input (one is added when the scene has none).
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The most slots the interface builds, whatever the player record says.
inline constexpr int kMaxInventorySlots = 120;

// Builds the inventory under `canvas` with as many slots as the saved player record unlocked
// (kMaxInventorySlots at most). `player` carries the Unit and the EquipmentController (may be
// null; the inventory then stores and shows items but cannot equip or consume). Returns "Tidewell".
engine::GameObject* BuildInventoryUi(engine::Transform* canvas, engine::GameObject* player = nullptr);
// The same with a given slot count (tests, tools).
engine::GameObject* BuildInventoryUi(engine::Transform* canvas, engine::GameObject* player, int slotCount);

// Builds the action button at the bottom-right of `canvas` (pressed by a click or key Z).
engine::GameObject* BuildActionButton(engine::Transform* canvas);

// Registers the sprites the inventory and the action button draw, and an icon for every item
// of the loaded catalogue (under each item's itemPreview name). Safe to call more than once.
void RegisterInventorySprites();

// The template of one inventory slot, as the expand button copies it.
inline constexpr const char* kInventorySlotTemplate = "UI:InventorySlot";

}  // namespace content
