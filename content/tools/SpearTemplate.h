#pragma once
// "Tool:Spear": the spear as the inventory hands it to the player. A long shaft pointing forward
// with a steel tip; a trigger volume around the tip, on a kinematic body of its own, finds what
// the thrust reaches, and its damage dealer spares the player and the raft's own blocks.

namespace content {

inline constexpr const char* kSpearTemplate = "Tool:Spear";
inline constexpr const char* kSpearThrustSound = "tool/spear-thrust";
// Health a thrust takes from each creature in reach.
inline constexpr float kSpearDamageMin = 15.0f;
inline constexpr float kSpearDamageMax = 25.0f;

// Registers the thrust sound and the template.
void RegisterSpearTemplate();

}  // namespace content
