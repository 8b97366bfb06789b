#pragma once
// The island scene (build index 2): the seven islands a trip can reach, each with its beach,
// grass or dunes, palm trees and rocks, its landing point, the points its stones and mud are
// spawned at, its patrol points and a safe zone; the return boat "BoatBackPlot" moored at the
// island visited; the player with the HUD, the inventory and the in-game menu; and the storage
// controller that carries the game in and out. The walkable ground is marked for the
// navigation mesh, which is built when the scene starts.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace content {

// One island of the table: its number, the names the island scene gives its objects, its kind
// (which sets its size and look) and the trip's length from the raft.
struct IslandInfo {
    int location;
    const char* island;
    const char* spawn;
    const char* stones;
    const char* mud;
    enum class Kind { Desert, Big, Rocky, Small } kind;
    int travelSeconds;
};
const std::vector<IslandInfo>& IslandTable();

// What the creatures of an island need: the island's root, its patrol points and its safe zone.
struct IslandSite {
    engine::GameObject* root = nullptr;
    std::vector<engine::GameObject*> patrolPoints;
    engine::GameObject* safeZone = nullptr;
};

void BuildIslandScene();

}  // namespace content
