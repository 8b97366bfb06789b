#pragma once
// The loot line record that quest rewards and picked-up bundles share. It is defined once, with
// the inventory that posts it, so that a "ResourceLoot" parameter and a reward list entry are the
// very same type.
#include "items/LootParam.h"
