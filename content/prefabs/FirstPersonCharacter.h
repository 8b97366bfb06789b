#pragma once
// The player template "FirstPersonCharacter": a 1.8 m character-controller capsule whose object
// stands at the capsule's middle, a kinematic body (it falls under physics at death) with a
// capsule of its own on the "Ignore Raycast" layer, the camera tagged "MainCamera" at eye height
// (1.7 m above the feet) with the audio listener, a hand in front of the camera carrying the
// equipment controller, the first-person controls with their footstep, jump and landing sounds,
// and the player's attributes and survival loop with its hurt, low-health and hunger sounds.
#include <string_view>

namespace content {

inline constexpr const char* kFirstPersonCharacter = "FirstPersonCharacter";
// Height of the capsule, and of the player's object above the feet.
inline constexpr float kPlayerHeight = 1.8f;
inline constexpr float kPlayerRadius = 0.4f;
inline constexpr float kPlayerCentreAboveFeet = kPlayerHeight / 2.0f;

// Sprite of the climb-out prompt on the action button.
inline constexpr const char* kClimbPromptSprite = "controls/climb";

// The controls' sounds, registered by name in the clip registry.
namespace PlayerSounds {
inline constexpr std::string_view RaftLeft = "step/raft-left";
inline constexpr std::string_view RaftRight = "step/raft-right";
inline constexpr std::string_view GroundLeft = "step/ground-left";
inline constexpr std::string_view GroundRight = "step/ground-right";
inline constexpr std::string_view GrassLeft = "step/grass-left";
inline constexpr std::string_view GrassRight = "step/grass-right";
inline constexpr std::string_view Swim = "step/swim";
inline constexpr std::string_view Jump = "player/jump";
inline constexpr std::string_view Land = "player/land";
}  // namespace PlayerSounds

// Makes the controls' sounds and the climb-out sprite (once) and registers the template,
// replacing one of the same name.
void RegisterFirstPersonCharacter();

}  // namespace content
