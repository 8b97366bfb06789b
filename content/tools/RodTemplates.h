#pragma once
// The fishing rod as the player meets it: its hand-tool template with the cast and reel
// animation, the float and its line, and the catch indicator shown over the float.

namespace content {

inline constexpr const char* kRodTemplate = "Tool:FishingRod";
inline constexpr const char* kCatchIndicatorTemplate = "CatchIndicator";

// "Tool:FishingRod" (tagged "Fishing Rod"): a kinematic body with a trigger box, the reel
// source, an animator whose "throw" and "back" states last as long as the rod waits for them,
// and the float on its line. Also registers the catch indicator.
void RegisterRodTemplate();
// "CatchIndicator": on layer 14, a panel in the indicator's colour facing the player with the
// zone in front of it; a box the tap ray finds.
void RegisterCatchIndicatorTemplate();

}  // namespace content
