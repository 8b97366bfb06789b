#pragma once
// An agent that walks its object over the navigation mesh. After every frame's Update it steers
// along the path to its destination: it speeds up and slows down by `acceleration`, turns at
// `angularSpeed`, stays on the mesh and stops `stoppingDistance` short of the destination. The
// object's position is the agent's feet on the mesh plus `baseOffset` upwards.
//
// An agent needs a built NavMesh and its object close to it (within its height); it finds its
// place by itself once both are there, and again after the mesh is rebuilt. Moving the object by
// hand places the agent anew at the next frame, keeping its destination.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

namespace nav_detail {
struct AgentState;
struct Access;
}  // namespace nav_detail

class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    // A copy has the same settings and no path; it finds its own place when enabled.
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    float speed = 3.5f;              // top speed, m/s
    float angularSpeed = 120.0f;     // turning, degrees per second
    float acceleration = 8.0f;       // m/s^2, for speeding up and braking
    float stoppingDistance = 0.0f;   // metres short of the destination to stop
    float baseOffset = 0.0f;         // height of the object above the agent's feet
    float radius = 0.5f;
    float height = 2.0f;
    bool autoBraking = true;         // slow down to arrive instead of overshooting
    bool updatePosition = true;      // move the transform
    bool updateRotation = true;      // turn the transform to face the way it walks
    // A stopped agent keeps its path but does not move.
    bool isStopped = false;

    // Plans a path to the point on the mesh nearest `target` and starts walking. False, with a
    // log line, when the agent is disabled, there is no mesh, the agent is not on it, or no point
    // of the mesh lies near the target. An unreachable target gives a partial path.
    bool SetDestination(const Vector3& target);
    // The destination on the mesh (the agent's own position when it has no path).
    Vector3 destination() const;
    // Distance left along the path (0 without a path).
    float remainingDistance() const;
    bool hasPath() const;
    // Paths are planned at once, so never pending.
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const;
    // Velocity of the last frame's move, m/s.
    Vector3 velocity() const;
    // The next corner the agent is walking to.
    Vector3 steeringTarget() const;
    bool isOnNavMesh() const;

    // Puts the agent at the point on the mesh nearest `position` (within its height) and drops its
    // path; false, with the agent left where it was, when no such point exists.
    bool Warp(const Vector3& position);
    // Drops the path; the agent stops where it is.
    void ResetPath();

    // Starts and stops moving with the frames; disabling drops the path.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct nav_detail::Access;
    std::unique_ptr<nav_detail::AgentState> state_;
};

}  // namespace engine
