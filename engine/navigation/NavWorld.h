#pragma once
// Private to engine/navigation: the Detour mesh and query behind NavMesh and NavMeshAgent, and
// the engine system that moves the agents after every frame's Update.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine::nav_detail {

constexpr int kMaxPath = 256;
constexpr int kMaxCorners = 32;

struct AgentState {
    dtPathCorridor corridor;
    bool placed = false;
    bool hasPath = false;
    uint64_t meshGeneration = 0;
    Vector3 feet{0, 0, 0};           // where the agent last stood (on the mesh)
    Vector3 written{0, 0, 0};        // the transform position it last wrote
    Vector3 requested{0, 0, 0};      // the destination as asked for
    Vector3 target{0, 0, 0};         // the destination on the mesh
    Vector3 velocity{0, 0, 0};
    Vector3 steering{0, 0, 0};
    float remaining = 0.0f;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    bool warnedUnreachable = false;   // the last SetDestination found no mesh near its target
};

struct Access {
    static AgentState& state(NavMeshAgent& a) { return *a.state_; }
    static const AgentState& state(const NavMeshAgent& a) { return *a.state_; }
};

inline void ToDt(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline Vector3 FromDt(const float* v) { return Vector3(v[0], v[1], v[2]); }

class NavWorld final : public EngineSystem {
public:
    static NavWorld& Get();

    bool Build(const NavMeshBuildSettings& settings, const Scene* scene);
    void Clear();
    bool built() const { return mesh_ != nullptr; }
    int polygonCount() const;
    const NavMeshBuildSettings& settings() const { return settings_; }
    uint64_t generation() const { return generation_; }
    dtNavMeshQuery* query() { return query_; }
    const dtQueryFilter* filter() const { return &filter_; }

    // The nearest polygon to `p` within the half-size box; 0 when none.
    dtPolyRef Nearest(const Vector3& p, const Vector3& halfExtents, Vector3& onMesh) const;
    // A path of polygons from start to end; false when none. `end` is moved to the reachable end
    // of a partial path.
    bool FindPath(dtPolyRef start, const Vector3& startPos, dtPolyRef goal, Vector3& end, std::vector<dtPolyRef>& path,
                  bool& partial) const;

    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);

    void OnUpdate(float dt) override;
    void OnReset() override;

private:
    NavWorld();
    void Free();

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    NavMeshBuildSettings settings_;
    uint64_t generation_ = 1;
    std::vector<NavMeshAgent*> agents_;
};

// Moves one agent for one frame (NavMeshAgent.cpp).
void TickAgent(NavMeshAgent& agent, float dt);

}  // namespace engine::nav_detail
