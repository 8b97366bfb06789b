#pragma once
// Puts the player's survival pieces on a player object, for the player template.
#include "engine/core/GameObject.h"
#include "player/Unit.h"

namespace content {

// Name of the attribute set the player carries (content/data/attributes.json).
inline constexpr const char* kPlayerAttributeSet = "Player";

// Adds to `player` an AttributeController holding the designers' "Player" attributes (health,
// food satiety, water satiety, coins) and a Unit that runs their survival loop. Returns the
// Unit (valid for this call), or nullptr with a log line when the designer data cannot be loaded
// or `player` is null.
Unit* AddPlayerSurvival(engine::GameObject* player);

}  // namespace content
