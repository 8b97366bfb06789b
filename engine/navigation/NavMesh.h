#pragma once
// The navigation mesh: where agents can walk. Content marks the static colliders it is built from
// with NavMeshSource components and calls NavMesh::Build once the scene stands (an island, after
// loading). There is one navigation mesh at a time; building again replaces it, and agents find
// their place on the new one by themselves. Runtime resets (tests) clear it.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Scene;

// How the mesh is cut out of the colliders, for agents of one size.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;    // metres kept clear of walls and edges
    float agentHeight = 2.0f;    // clearance needed under overhangs
    float agentSlope = 45.0f;    // steepest walkable slope, degrees
    float agentClimb = 0.4f;     // highest step an agent walks up
    float cellSize = 0.0f;       // horizontal resolution; 0: half the agent radius (at least 0.1)
    float cellHeight = 0.1f;     // vertical resolution
    float minRegionArea = 2.0f;  // islands of walkable area smaller than this (m^2) are dropped
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<Vector3> corners;   // from the start to the end, both on the mesh
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

struct NavMeshHit {
    Vector3 position{0, 0, 0};
    float distance = 0.0f;
    bool hit = false;
};

class NavMesh {
public:
    // Builds the mesh from every enabled, non-trigger collider at or below an active
    // NavMeshSource (in every loaded scene, or in `scene` only), leaving out colliders that move
    // with a non-kinematic rigid body. Spheres and capsules count as their boxes. Returns false,
    // with a log line, when nothing walkable was found or the build failed; the old mesh is then
    // gone as well.
    static bool Build(const NavMeshBuildSettings& settings = {}, const Scene* scene = nullptr);
    static void Clear();
    static bool isBuilt();
    // Polygons in the current mesh (0 when none), for tests and tools.
    static int polygonCount();
    // The settings of the current mesh.
    static NavMeshBuildSettings settings();

    // The nearest point on the mesh within maxDistance of `source`; false when there is none.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance);
    // The shortest path between two points (each first moved onto the mesh, within 2 m). Partial
    // when `to` cannot be reached: it then ends as near to `to` as the mesh allows. False, with
    // status PathInvalid, when either end is off the mesh.
    static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
};

}  // namespace engine
