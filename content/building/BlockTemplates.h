#pragma once
// The raft's block templates, one per building item of the catalogue, registered as
// "Block:<Name>": foundations and floors, pillars, walls, stairs, the roof, the ladder, the door,
// the boat, the stations' blocks and the furniture. Every block carries its junctions (children
// on the junction layer with small trigger boxes at the faces it connects through), a collider,
// its look, the "Health" attribute, SimpleBuildingBlock and UI_Item.
#include <string>
#include <vector>

namespace content {

// Edge of a foundation block, in metres, and its thickness.
inline constexpr float kBlockSize = 1.5f;
inline constexpr float kFoundationThickness = 0.3f;
// Height of a ladder's junction (its top) above its foot.
inline constexpr float kLadderReach = 1.45f;

// Registers every block template (again, replacing earlier ones).
void RegisterBlockTemplates();
// The template names, "Block:Foundation" and so on.
std::vector<std::string> BlockTemplateNames();

}  // namespace content
