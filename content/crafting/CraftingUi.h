#pragma once
// The crafting interface, built for a game scene beside the inventory:
// - the crafting panel "CraftingPanel" under the inventory root "Tidewell": one tab button and
//   tab panel per player's crafting group (CraftingGroups), the station kinds' tab buttons and
//   tab panels ("Fireplace", "Raincoast"; hidden, copied by each placed station), the preview
//   with its ingredient rows, the CRAFT / ADD BOOST / GRAB button and the 30-coin finish;
// - UI_Crafting on "Tidewell" with the queues of crafting.json and one recipe entry per
//   craftable template;
// - the station kinds' output panels (kStationSlotsSuffix), hidden, each copied by a station;
// - the HUD button "CraftButton" that, like key C, opens and closes the panel.
// Needs the inventory built (content::BuildInventoryUi) and the crafting content loaded.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

inline constexpr const char* kCraftingPanel = "CraftingPanel";
inline constexpr const char* kCraftButton = "CraftButton";
// A station kind's tab button is named kind + this ("FireplaceTab"); its output panel kind +
// kStationSlotsSuffix ("FireplaceSlots").
inline constexpr const char* kStationTabSuffix = "Tab";
inline constexpr const char* kStationSlotsSuffix = "Slots";
// Output slots of each station kind's panel.
inline constexpr int kStationSlots = 4;

// Builds it all under the inventory root `inventoryRoot` and the HUD `canvas`; returns the panel.
engine::GameObject* BuildCraftingUi(engine::GameObject* inventoryRoot, engine::Transform* canvas);

}  // namespace content
