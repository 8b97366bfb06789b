#pragma once
// What the player meets in the ocean scene: the sea floor the swimmer stands on, the raft's
// solid deck (raft ground), a ladder at the raft's edge, a sandbank a few metres off with a
// grass patch (earth and grass ground), the on-screen joystick and look pad, and the player on
// the raft. Built after the raft: the raft to build on ("Plot", which brings its own ladder), or
// else BuildSampleRaft or any root object named "Raft" with "Foundation" blocks; without either a
// plain raft is built.
#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace content {

// Top of the sea floor: a swimmer standing there has the eyes 0.6 m above the calm sea.
inline constexpr float kSeaFloorTop = -1.1f;

// Builds the above into the active scene and returns the player. Another camera tagged
// "MainCamera" (a stand-in view) is removed: the player's eyes are the main camera. An event
// system is added when the scene has none. The climb out of the water is offered on the action
// button, which the scene builds (BuildActionButton).
engine::GameObject* BuildOceanWorld();
// The same without a raft or the sandbank (the island scene): the sea floor, the touch controls
// and the player standing at `start`, turned `yaw` degrees about the vertical.
engine::GameObject* BuildShoreWorld(const engine::Vector3& start, float yaw);

}  // namespace content
