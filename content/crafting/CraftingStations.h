#pragma once
// What a station block carries besides its look: the station (UI_CraftBuildingContainer) of its
// kind ("Fireplace" or "Raincoast", the tab and output panel it copies when placed) and, for a
// block that cooks, the indicator shown while it cooks as the block's child 2.
namespace engine {
class GameObject;
}

namespace content {

enum class CookingIndicator { None, Shown };

// Adds the station. With an indicator the block must have at least two children already.
void AddCraftingStation(engine::GameObject* block, const char* kind, CookingIndicator indicator);

}  // namespace content
