#pragma once
// The sprites the inventory and the action button draw, painted in code: the slot tile and its
// selection frame, the panel and button backgrounds, the empty icon, the durability bar, the
// action button's idle, take and use faces, and every item's icon.

namespace content {

// Registers the sprites not registered yet, and an icon for every item of the loaded catalogue
// (under each item's itemPreview name). Safe to call more than once.
void RegisterInventorySprites();

}  // namespace content
