#pragma once
// Travel's designer data: the island choice panel's seven island buttons (each an island model
// with its number, trip time and picture), the countdown panel "TravelTimer" with
// "TimeTravelText", the scene-loading picture "BackLoad", the ocean's island marker and travel
// manager, the boat-present view, and the stone and mud deposits the islands spawn.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

inline constexpr const char* kStoneDeposit = "IslandResource:Stone Pile";
inline constexpr const char* kMudDeposit = "IslandResource:Mud Pile";

// The deposit templates (after the item catalogue is loaded).
void RegisterIslandTemplates();
// Fills the in-game menu's island choice panel and adds the countdown panel and the loading
// picture under `canvas`. Needs BuildInGameMenu first; without its panel only the countdown is
// built.
void BuildTravelPanels(engine::Transform* canvas);
// The ocean scene's side of travel: the travel manager, the island marker floating ahead of the
// raft and the view shown while a boat block is on the raft (under `canvas`).
void BuildOceanTravel(engine::Transform* canvas);
// The ambience follows the travel manager's location.
void InstallTravelHooks();

}  // namespace content
