#pragma once
// The items' icons, painted in code: each item gets a picture of its own that reads as what it
// is (a plank, a fish, a cup of water, a hammer), on a tile coloured by its category.
#include <cstdint>
#include <string>
#include <vector>

#include "items/ItemCatalogue.h"

namespace content {

inline constexpr int kItemIconSize = 64;

// RGBA pixels, `size` by `size`, top row first. An item with no picture of its own (a new id)
// gets a plain ring on its tile.
std::vector<uint8_t> PaintItemIcon(const ItemDefinition& item, int size = kItemIconSize);
// Whether the item icon name `itemPreview` has a picture of its own.
bool HasOwnPicture(const std::string& itemPreview);

}  // namespace content
