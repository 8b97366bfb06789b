#pragma once
// Puts the player's survival pieces on a player object, for the player template.
#include "engine/core/GameObject.h"
#include "player/Unit.h"

namespace content {

// Name of the attribute set the player carries (content/data/attributes.json).
inline constexpr const char* kPlayerAttributeSet = "Player";

// Children of the player carrying the survival loop's own sources, one sound each.
inline constexpr const char* kHurtSoundObject = "HurtSound";
inline constexpr const char* kLowHpSoundObject = "LowHpSound";
inline constexpr const char* kHungrySoundObject = "HungrySound";

// Adds to `player` an AttributeController holding the designers' "Player" attributes (health,
// food satiety, water satiety, coins) and a Unit that runs their survival loop, with the hurt,
// low-health and hunger sounds on sources of their own (children named above, clips from the
// registry; a clip that is not registered is left empty). The damage flash is an image of the
// HUD and is given to the Unit by the scene. Returns the Unit (valid for this call), or nullptr
// with a log line when the designer data cannot be loaded or `player` is null.
Unit* AddPlayerSurvival(engine::GameObject* player);

}  // namespace content
