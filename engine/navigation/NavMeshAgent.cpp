/*
 * Walks an agent's object along the navigation mesh. Place finds the agent's polygon and resets
 * its corridor there, Plan fills the corridor with a route, and TickAgent follows it each step,
 * writing the result to the transform. A placement holds for one mesh generation and for as long
 * as the transform stays where it was last written; otherwise the agent is placed again before
 * anything else, and a wanted path is planned anew. Place must therefore have succeeded before
 * Plan, which starts from the corridor's first polygon.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavWorld.h"

namespace engine {

using nav_detail::AgentState;
using nav_detail::FromDt;
using nav_detail::NavWorld;
using nav_detail::ToDt;

namespace {

// How far from the agent's feet its place on the mesh is looked for.
Vector3 PlaceExtents(const NavMeshAgent& a) {
    // An agent of radius 0.5 and height 2 searches with extents (1, 2, 1); the lower limits keep a
    // tiny agent from missing the mesh.
    float across = std::max(a.radius * 2.0f, 0.5f);
    return Vector3(across, std::max(a.height, 0.5f), across);
}

Vector3 Feet(const NavMeshAgent& a) { return a.transform()->position() - Vec3::up * a.baseOffset; }

// Leaves `placed` false on failure. hasPath is not touched, though the reset corridor holds just
// one polygon afterwards, so a caller that wants to keep its path has to plan again.
bool Place(NavMeshAgent& a, AgentState& s, const Vector3& feet) {
    NavWorld& w = NavWorld::Get();
    s.placed = false;
    if (!w.built()) return false;
    Vector3 onMesh;
    dtPolyRef ref = w.Nearest(feet, PlaceExtents(a), onMesh);
    if (!ref) return false;
    float p[3];
    ToDt(onMesh, p);
    s.corridor.reset(ref, p);
    s.feet = onMesh;
    s.placed = true;
    // Polygon references belong to the mesh they came from; this stamp lets callers notice a
    // rebuild.
    s.meshGeneration = w.generation();
    return true;
}

// Corners of the way ahead and the distance along them; the last corner is the target when the
// whole way fits.
float Corners(AgentState& s, std::vector<Vector3>& corners) {
    NavWorld& w = NavWorld::Get();
    float verts[nav_detail::kMaxCorners * 3];
    unsigned char flags[nav_detail::kMaxCorners];
    dtPolyRef polys[nav_detail::kMaxCorners];
    int n = s.corridor.findCorners(verts, flags, polys, nav_detail::kMaxCorners, w.query(), w.filter());
    corners.clear();
    float distance = 0.0f;
    Vector3 at = s.feet;
    for (int i = 0; i < n; ++i) {
        Vector3 c = FromDt(&verts[3 * i]);
        distance += Vec3::Distance(at, c);
        corners.push_back(c);
        at = c;
    }
    // When the corner buffer is full before the end of the way, the rest is counted as a straight
    // line, so the distance may come out too short until the agent gets nearer.
    if (n == nav_detail::kMaxCorners && !(flags[n - 1] & DT_STRAIGHTPATH_END)) distance += Vec3::Distance(at, s.target);
    return distance;
}

// Both failing returns come before the first write to the state.
bool Plan(NavMeshAgent& a, AgentState& s, const Vector3& target) {
    NavWorld& w = NavWorld::Get();
    Vector3 goalPos;
    // Destinations are searched for more widely than the agent's own place: radius 0.5 and height
    // 2 give extents (2, 4, 2).
    float across = std::max(a.radius * 4.0f, 2.0f);
    dtPolyRef goal = w.Nearest(target, Vector3(across, std::max(a.height * 2.0f, 4.0f), across), goalPos);
    if (!goal) return false;
    std::vector<dtPolyRef> path;
    bool partial = false;
    if (!w.FindPath(s.corridor.getFirstPoly(), s.feet, goal, goalPos, path, partial)) return false;
    float t[3];
    ToDt(goalPos, t);
    s.corridor.setCorridor(t, path.data(), static_cast<int>(path.size()));
    // The point as asked for is kept beside the snapped one, so that a later replan on a new mesh
    // starts from the real wish and not from a point of the old mesh.
    s.requested = target;
    s.target = goalPos;
    s.hasPath = true;
    s.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    std::vector<Vector3> corners;
    s.remaining = Corners(s, corners);
    s.steering = corners.empty() ? s.target : corners.front();
    return true;
}

}  // namespace

namespace nav_detail {

void TickAgent(NavMeshAgent& a, float dt) {
    AgentState& s = Access::state(a);
    NavWorld& w = NavWorld::Get();
    if (!w.built()) {
        s.placed = false;
        s.velocity = Vector3(0.0f);
        return;
    }
    Transform* t = a.transform();
    // Placed afresh after a rebuild of the mesh or when something else moved the object.
    bool rebuilt = s.meshGeneration != w.generation();
    // `written` is the transform position last seen or set here; a difference above a millimetre
    // means other code moved the object. The margin absorbs rounding.
    bool movedByHand = s.placed && Vec3::Distance(t->position(), s.written) > 1e-3f;
    if (!s.placed || rebuilt || movedByHand) {
        bool keepPath = s.hasPath;
        if (!Place(a, s, Feet(a))) {
            s.velocity = Vector3(0.0f);
            return;
        }
        s.written = t->position();
        if (keepPath && !Plan(a, s, s.requested)) s.hasPath = false;
    }
    // Placement above still happens in a step without time, but the speeds below divide by dt.
    if (dt <= 0) return;
    if (!s.hasPath || a.isStopped) {
        s.velocity = Vector3(0.0f);
        return;
    }
    // Looks at the next 16 polygons of the corridor and plans again from the current place if one
    // of them is no longer usable.
    if (!s.corridor.isValid(16, w.query(), w.filter()) && !Plan(a, s, s.requested)) {
        s.hasPath = false;
        s.velocity = Vector3(0.0f);
        return;
    }
    std::vector<Vector3> corners;
    s.remaining = Corners(s, corners);
    // What is left to walk before the stopping distance; the braking and the step length below
    // both work on this, not on the full way.
    float left = s.remaining - std::max(a.stoppingDistance, 0.0f);
    if (corners.empty() || left <= 1e-3f) {
        s.velocity = Vector3(0.0f);
        return;
    }
    Vector3 next = corners.front();
    s.steering = next;
    Vector3 toward = next - s.feet;
    float distance = glm::length(toward);
    if (distance < 1e-5f) return;
    float top = std::max(a.speed, 0.0f);
    // Braking: no faster than what still lets us stop in time, and never past the stop.
    if (a.autoBraking) top = std::min(top, std::sqrt(2.0f * std::max(a.acceleration, 0.01f) * left));
    // With 0.05 m left and dt = 0.02 this caps the speed at 2.5 m/s, so one step ends at the stop.
    top = std::min(top, left / dt);
    float current = glm::length(s.velocity);
    float accel = std::max(a.acceleration, 0.0f);
    float speedNow = current < top ? std::min(top, current + accel * dt) : std::max(top, current - accel * dt);
    // Without acceleration the speed could not change at all, so it jumps straight to the top
    // speed.
    if (accel <= 0) speedNow = top;
    Vector3 step = toward / distance * std::min(speedNow * dt, left);
    float goal[3];
    ToDt(s.feet + step, goal);
    Vector3 before = s.feet;
    // The corridor slides the move along the mesh and drops polygons already passed, so the
    // position is read back and not taken from the goal.
    s.corridor.movePosition(goal, w.query(), w.filter());
    s.feet = FromDt(s.corridor.getPos());
    // Measured from the real movement, so an agent held up by an edge speeds up again from its
    // slower pace in the next step.
    s.velocity = (s.feet - before) / dt;
    if (a.updatePosition) {
        t->set_position(s.feet + Vec3::up * a.baseOffset);
        // Read back after setting, so the next step does not take this move for one by other code.
        s.written = t->position();
    }
    // Height is left out so that the agent stays upright on slopes; when nearly still it keeps its
    // heading, as there is no direction to face.
    Vector3 flat(s.velocity.x, 0.0f, s.velocity.z);
    if (a.updateRotation && glm::length(flat) > 1e-3f)
        t->set_rotation(Quat::RotateTowards(t->rotation(), Quat::LookRotation(flat), std::max(a.angularSpeed, 0.0f) * dt));
    // Takes off the step just made, so remainingDistance is current between ticks.
    s.remaining = std::max(s.remaining - Vec3::Distance(before, s.feet), 0.0f);
}

}  // namespace nav_detail

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<AgentState>()) {
    // The corridor needs its polygon buffer before Place can reset it.
    state_->corridor.init(nav_detail::kMaxPath);
}

// Copies the settings but not the progress: the copy gets its own state, with no path and no place
// until it is enabled or ticked.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      baseOffset(other.baseOffset),
      radius(other.radius),
      height(other.height),
      autoBraking(other.autoBraking),
      updatePosition(other.updatePosition),
      updateRotation(other.updateRotation),
      isStopped(other.isStopped),
      state_(std::make_unique<AgentState>()) {
    state_->corridor.init(nav_detail::kMaxPath);
}

NavMeshAgent::~NavMeshAgent() { NavWorld::Get().RemoveAgent(this); }

void NavMeshAgent::OnEnable() {
    NavWorld::Get().AddAgent(this);
    Place(*this, *state_, Feet(*this));
    // Recorded even if no place was found, so the position is not mistaken for a move by hand.
    state_->written = transform()->position();
}

void NavMeshAgent::OnDisable() {
    NavWorld::Get().RemoveAgent(this);
    state_->placed = false;
    state_->hasPath = false;
    state_->velocity = Vector3(0.0f);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled()) {
        Log::Warning("NavMeshAgent.SetDestination on \"" + name() + "\" needs an enabled agent on an active object");
        return false;
    }
    if (!Mathf::IsFinite(target)) {
        Log::Warning("NavMeshAgent.SetDestination on \"" + name() + "\": the destination is not finite");
        return false;
    }
    AgentState& s = *state_;
    NavWorld& w = NavWorld::Get();
    if (!w.built()) {
        Log::Warning("NavMeshAgent.SetDestination on \"" + name() + "\": there is no navigation mesh");
        return false;
    }
    // The same test as in TickAgent, repeated because a destination may be set after a rebuild or
    // a move but before the next tick.
    bool stale = !s.placed || s.meshGeneration != w.generation() || Vec3::Distance(transform()->position(), s.written) > 1e-3f;
    if (stale) {
        if (!Place(*this, s, Feet(*this))) {
            Log::Warning("NavMeshAgent.SetDestination on \"" + name() + "\": the agent is not on the navigation mesh");
            return false;
        }
        s.written = transform()->position();
    }
    if (!Plan(*this, s, target)) {
        // A creature that follows something off the mesh asks every frame: say it once, until a
        // destination is reached again.
        if (!s.warnedUnreachable)
            Log::Warning("NavMeshAgent.SetDestination on \"" + name() + "\": no point of the navigation mesh lies near the destination (" +
                         std::to_string(target.x) + ", " + std::to_string(target.y) + ", " + std::to_string(target.z) + ")");
        s.warnedUnreachable = true;
        return false;
    }
    s.warnedUnreachable = false;
    return true;
}

// Gives the point on the mesh that the path leads to, which can differ from the one passed to
// SetDestination; without a path it is the agent's own place.
Vector3 NavMeshAgent::destination() const { return state_->hasPath ? state_->target : state_->feet; }
float NavMeshAgent::remainingDistance() const { return state_->hasPath ? state_->remaining : 0.0f; }
bool NavMeshAgent::hasPath() const { return state_->hasPath; }
NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return state_->hasPath ? state_->status : NavMeshPathStatus::PathInvalid;
}
Vector3 NavMeshAgent::velocity() const { return state_->velocity; }
Vector3 NavMeshAgent::steeringTarget() const { return state_->hasPath ? state_->steering : state_->feet; }
bool NavMeshAgent::isOnNavMesh() const {
    // Turns false as soon as the mesh is rebuilt and stays so until the agent is placed again.
    return state_->placed && state_->meshGeneration == NavWorld::Get().generation() && NavWorld::Get().built();
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!Mathf::IsFinite(position)) return false;
    AgentState& s = *state_;
    if (!NavWorld::Get().built()) return false;
    Vector3 onMesh;
    // Looked up before Place, which clears `placed` first: a miss here leaves the agent's place
    // and path as they were.
    if (!NavWorld::Get().Nearest(position, PlaceExtents(*this), onMesh)) return false;
    Place(*this, s, onMesh);
    // The old path started somewhere else, so the caller has to set a destination again after a
    // warp.
    s.hasPath = false;
    s.velocity = Vector3(0.0f);
    transform()->set_position(s.feet + Vec3::up * baseOffset);
    s.written = transform()->position();
    return true;
}

// Stops at once without braking; the agent keeps its place on the mesh, ready for the next
// destination.
void NavMeshAgent::ResetPath() {
    state_->hasPath = false;
    state_->remaining = 0.0f;
    state_->velocity = Vector3(0.0f);
}

}  // namespace engine
