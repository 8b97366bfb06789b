/*
 * Draws a bunch's count anew on each call, storing nothing.
 */
#include "items/ItemBunch.h"

#include "engine/math/Random.h"

int ItemBunch::ItemCount() const { return engine::Random::Range(minItemCount, maxItemCount); }
