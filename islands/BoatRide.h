#pragma once
// Puts the player aboard a boat: a child of it, standing 0.1 units above the boat's origin. The
// player's object may sit at the middle of its character controller rather than at its feet; the
// feet are what stand at that height, so the body never reaches into what lies under the boat
// (the raft's kill zone below the deck takes whatever block a collider in it belongs to).
namespace engine {
class GameObject;
}

namespace islands {

inline constexpr float kRideHeight = 0.1f;
void BoardBoat(engine::GameObject* player, engine::GameObject* boat);

// The boat that sails off the raft. A boat block cannot leave the raft itself: moving it breaks
// its links, and the part cut off falls into the sea, so the raft would come back from the trip
// without its boat. What sails is a copy of the block's look and of its solid boxes
// ("SailingBoat", at the block's pose), and the block stays on the raft unseen until the scene
// changes. A boat that is no building block sails itself.
engine::GameObject* LaunchBoat(engine::GameObject* boat);

}  // namespace islands
