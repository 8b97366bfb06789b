#pragma once
// The sharks of the sea around the raft: the raft shark, which circles and bites the raft, and
// the swimmer shark, which hunts the player in the water. Both are grey primitive bodies (body,
// belly, snout, dorsal fin, tail, side fins) under an animator whose flags are "Attack" and
// "Away" and whose bite frame calls "Damage".
#include <string_view>

namespace engine {
class GameObject;
}

namespace content {

inline constexpr std::string_view kRaftShark = "Creature:RaftShark";
inline constexpr std::string_view kSwimmerShark = "Creature:SwimmerShark";

// Registers the two templates and the sharks' sounds ("sharkArgh", "sharkPlotDamage"); later
// calls change nothing.
void RegisterSharkTemplates();

// The raft shark, and the swimmer shark hunting `player` (none without a player), in the
// current scene. The raft shark puts itself in its place before its first frame.
void BuildSharks(engine::GameObject* player);

}  // namespace content
