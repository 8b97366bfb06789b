#pragma once
// The player's heads-up display: round bars for health, food and water at the bottom-left, each
// with its icon inside, the coin count with a coin at the top-right, and the red flash of damage.
namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine
class AttributeController;

namespace content {

// Names of the objects BuildHud makes, for scene code and tests.
inline constexpr const char* kHudObject = "PlayerHud";
inline constexpr const char* kHudHealthBar = "HealthBar";
inline constexpr const char* kHudFoodBar = "FoodBar";
inline constexpr const char* kHudWaterBar = "WaterBar";
inline constexpr const char* kHudCoins = "Coins";
inline constexpr const char* kHurtFlash = "HurtFlash";

// Builds the HUD under `canvas` (an object on a Canvas, laid out for 1280 x 720 and scaled to the
// screen by the canvas), registers its sprites and returns its root, which covers the canvas and
// carries the MYBarsController watching `watched`. The bars show the watched values from the
// controller's start onwards; with `watched` null they stay as built and the controller says so in
// the log. Returns nullptr, changing nothing, when `canvas` is null.
engine::GameObject* BuildHud(engine::Transform* canvas, AttributeController* watched);

// Builds the damage flash as the last child of `canvas`, so that it lies over everything else the
// canvas shows: a red image covering the whole screen, fully transparent until the survival
// loop raises its alpha, and letting every tap through. Returns its image, or nullptr when
// `canvas` is null.
engine::Image* BuildHurtFlash(engine::Transform* canvas);

}  // namespace content
