#pragma once
// The sprites the HUD draws, painted in code: the round bars' disc and ring, and 64 x 64 icons for
// health (a heart), food (a drumstick), water (a drop) and coins (a coin).
#include <cstdint>
#include <vector>

namespace content {

inline constexpr const char* kHudDiscSprite = "hud/disc";
inline constexpr const char* kHudRingSprite = "hud/ring";
inline constexpr const char* kHudHeartSprite = "hud/heart";
inline constexpr const char* kHudFoodSprite = "hud/drumstick";
inline constexpr const char* kHudWaterSprite = "hud/drop";
inline constexpr const char* kHudCoinSprite = "hud/coin";
inline constexpr int kHudIconSize = 64;

// Registers every HUD sprite that is not registered yet; safe to call more than once.
void RegisterHudSprites();

// The pixels of one icon (kHudIconSize square, RGBA, rows from the top), for the registry and tests.
std::vector<uint8_t> PaintHeartIcon();
std::vector<uint8_t> PaintDrumstickIcon();
std::vector<uint8_t> PaintDropIcon();
std::vector<uint8_t> PaintCoinIcon();

}  // namespace content
