#pragma once
// Rewards, the network clock, advertising, analytics and developer codes in the game's scenes.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class UI_Inventory;

namespace content {

inline constexpr const char* kShellsButton = "ShellsButton";
inline constexpr const char* kAdCanvas = "AdCanvas";
inline constexpr const char* kDeveloperCodeField = "DeveloperCodeField";

// The services that live for the whole run (network clock, advertising wrappers, analytics) and
// the hooks through which the menus' interstitials, the crafting boost and its analytics event
// reach them; in the window, the advertisement panel. Safe to call for every scene: what exists
// already is kept.
void BuildRewardServices();
// A moment to offer the rating prompt (each visit to the main menu): it shows at every sixth
// offer while the game is online.
void OfferRating();
// The shells button under the coins at the HUD's top-right: the shell count, the reward button
// and its countdown. Returns its object, or nullptr when `canvas` is null.
engine::GameObject* BuildShellsButton(engine::Transform* canvas);
// The developer code field at the top right (inactive without --dev).
engine::GameObject* BuildDeveloperCodeField(engine::Transform* canvas, UI_Inventory* inventory);

}  // namespace content
