/*
 * Builds a navigation mesh from the scene's marked colliders and answers point and path queries on
 * it. Build gathers collider triangles into a Soup, runs them through Recast's stages from voxels
 * to polygons, and hands the result to Detour as a single tile. The NavWorld singleton owns the
 * mesh and its query, and the static NavMesh functions at the end forward to it. A path query goes
 * in two steps: Nearest turns each position into a polygon, then FindPath links the two. The
 * generation number rises when a mesh is made or dropped, so a stored polygon reference can be
 * recognised as stale.
 */
#include "engine/navigation/NavWorld.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::nav_detail {

namespace {

// Set on the polygons that agents may cross. The filter includes just this flag, so a polygon with
// flags 0 is left out of searches.
constexpr uint16_t kWalkFlag = 1;
constexpr int kMaxGridSide = 2048;

// World-space triangles for the rasteriser, each with its area.
struct Soup {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    // Kept apart from the areas because a triangle of a walkable source can still be too steep;
    // Build combines the two tests.
    std::vector<bool> walkableSource;

    // Returns the index of the new vertex. With three floats per vertex, the eighth one brings the
    // array to 24 floats and gets index 7.
    int Add(const Vector3& v) {
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
        return static_cast<int>(vertices.size() / 3 - 1);
    }
    Vector3 At(int i) const { return Vector3(vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]); }
    // Recast judges slopes by cross(b - a, c - a): wind each triangle so that it faces `outward`.
    void Triangle(int a, int b, int c, const Vector3& outward, bool walkable) {
        Vector3 n = glm::cross(At(b) - At(a), At(c) - At(a));
        if (glm::dot(n, outward) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
        walkableSource.push_back(walkable);
    }
};

// Adds the box as 8 shared corners and 12 triangles. Corners are transformed one by one, so
// rotation and uneven scale need no special care.
void AddBox(Soup& soup, const Matrix4x4& m, const Vector3& center, const Vector3& size, bool walkable) {
    Vector3 h = glm::abs(size) * 0.5f;
    int first = -1;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the positive side on x, y and z: corner 5 (binary 101) is
        // +x, -y, +z. The face table below relies on this numbering.
        Vector3 local = center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        int index = soup.Add(Vector3(m * Vector4(local, 1.0f)));
        if (first < 0) first = index;
    }
    Vector3 mid = Vector3(m * Vector4(center, 1.0f));
    // Faces as corner bit patterns: the axis bit fixed, the other two bits running round.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        Vector3 faceMid = (soup.At(first + f[0]) + soup.At(first + f[2])) * 0.5f;
        // Measured between transformed points, so it still points out of the box when the matrix
        // mirrors it.
        Vector3 outward = faceMid - mid;
        soup.Triangle(first + f[0], first + f[1], first + f[2], outward, walkable);
        soup.Triangle(first + f[0], first + f[2], first + f[3], outward, walkable);
    }
}

void AddMesh(Soup& soup, const Matrix4x4& m, const MeshCollider& mesh, bool walkable) {
    int first = static_cast<int>(soup.vertices.size() / 3);
    for (const Vector3& v : mesh.vertices()) soup.Add(Vector3(m * Vector4(v, 1.0f)));
    const auto& t = mesh.triangles();
    // A triangle soup has no outside: every triangle is taken to face up, as ground does.
    for (size_t i = 0; i + 2 < t.size(); i += 3) soup.Triangle(first + t[i], first + t[i + 1], first + t[i + 2], Vec3::up, walkable);
}

// Fills the soup from the colliders below each source; a null scene means every scene. Returns
// false when nothing usable was found, including when the only colliders are meshes without
// triangles.
bool Gather(Soup& soup, const Scene* scene) {
    bool any = false;
    for (NavMeshSource* source : FindObjectsOfType<NavMeshSource>()) {
        if (scene && source->gameObject()->scene() != scene) continue;
        for (Collider* c : source->gameObject()->GetComponentsInChildren<Collider>()) {
            if (!c->isActiveAndEnabled() || c->isTrigger() || c->type() == ColliderType::CharacterController) continue;
            // Bodies moved by the physics would leave their shape baked in at a place they later
            // quit, so only static and kinematic colliders count.
            if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic()) continue;
            // The nearest source above the collider decides.
            NavMeshSource* owner = nullptr;
            for (GameObject* go = c->gameObject(); go && !owner; go = go->ParentObject()) owner = go->GetComponent<NavMeshSource>();
            // With nested sources a collider turns up once for each source above it. Taking it
            // only for its owner adds it once, with the right area.
            if (owner != source) continue;
            bool walkable = owner->area == NavMeshArea::Walkable;
            Transform* t = c->transform();
            Matrix4x4 m = t->localToWorldMatrix();
            switch (c->type()) {
                case ColliderType::Box: {
                    auto* b = static_cast<BoxCollider*>(c);
                    AddBox(soup, m, b->center(), b->size(), walkable);
                    break;
                }
                case ColliderType::Sphere:
                case ColliderType::Capsule: {
                    // Round shapes go in as their axis-aligned bounding box, hence the identity
                    // matrix: transforming these bounds again would place them wrongly.
                    Bounds box = c->bounds();   // world space already
                    AddBox(soup, Matrix4x4(1.0f), box.center, box.size(), walkable);
                    break;
                }
                case ColliderType::Mesh:
                    AddMesh(soup, m, *static_cast<MeshCollider*>(c), walkable);
                    break;
                case ColliderType::CharacterController:
                    break;
            }
            any = true;
        }
    }
    return any && !soup.triangles.empty();
}

// Recast's objects, freed together whatever happens.
struct RecastObjects {
    // False switches off Recast's own logging and timers; failures are reported through Log in
    // Build.
    rcContext ctx{false};
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastObjects() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

}  // namespace

NavWorld& NavWorld::Get() {
    // Allocated once and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static auto* world = new NavWorld();
    return *world;
}

NavWorld::NavWorld() {
    filter_.setIncludeFlags(kWalkFlag);
    filter_.setExcludeFlags(0);
}

void NavWorld::Free() {
    // The query refers to the mesh, so it goes first. Both pointers are cleared together, which
    // keeps built() and the null test in Nearest in agreement.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
}

void NavWorld::Clear() {
    // Without a mesh there are no references to make stale, so the generation stays as it is.
    if (!mesh_) return;
    Free();
    ++generation_;
}

int NavWorld::polygonCount() const {
    if (!mesh_) return 0;
    int count = 0;
    // The const pointer matters: Detour's public getTile(int) is the const overload, and the
    // non-const one is private.
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* tile = m->getTile(i);
        // Tile slots that hold no data have a null header.
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

// Drops the old mesh before anything else, so after a failed build there is no mesh at all rather
// than an outdated one. The new mesh and query are stored only once both are ready.
bool NavWorld::Build(const NavMeshBuildSettings& requested, const Scene* scene) {
    Clear();
    NavMeshBuildSettings s = requested;
    // The comparisons are negated so that NaN, for which every comparison is false, is rejected
    // too. A cell size of 0 or less is allowed and means "choose one".
    if (!(s.agentRadius >= 0) || !(s.agentHeight > 0) || !(s.agentClimb >= 0) || !(s.cellHeight > 0) ||
        !std::isfinite(s.agentSlope) || !std::isfinite(s.cellSize)) {
        Log::Warning("NavMesh.Build: the agent sizes and cell height must be positive; no navigation mesh was built");
        return false;
    }
    Soup soup;
    if (!Gather(soup, scene)) {
        Log::Warning("NavMesh.Build: no collider is marked with a NavMeshSource; no navigation mesh was built");
        return false;
    }
    const int nv = static_cast<int>(soup.vertices.size() / 3);
    const int nt = static_cast<int>(soup.triangles.size() / 3);
    float bmin[3], bmax[3];
    rcCalcBounds(soup.vertices.data(), nv, bmin, bmax);

    // Half the agent radius, but at least 0.1 m: a radius of 0.5 gives cells of 0.25 m, and a
    // radius of 0.1 gives 0.1 m instead of 0.05.
    float cs = s.cellSize > 0 ? s.cellSize : std::max(0.1f, s.agentRadius * 0.5f);
    float side = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    // For example, a 4096 m side at 0.25 m would need 16384 cells; the cells grow to 2 m and the
    // side becomes 2048 cells.
    if (side / cs > kMaxGridSide) {
        // A single tile this fine would take too much memory: coarsen it.
        cs = side / kMaxGridSide;
        Log::Info("NavMesh.Build: the area is large; using cells of " + std::to_string(cs) + " m");
    }
    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = Mathf::Clamp(s.agentSlope, 0.0f, 89.9f);
    // Sizes turn into whole cells on the strict side: height and radius round up, climb rounds
    // down. With cells of 0.25 m both ways, a radius of 0.6 becomes 3 cells (2.4 rounded up) and a
    // climb of 0.4 becomes 1 (1.6 rounded down), so an agent is not led where it does not fit.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Square metres to cells: 2 m² with cells of 0.25 m is 2 / 0.0625 = 32 cells. Smaller isolated
    // regions are dropped.
    cfg.minRegionArea = static_cast<int>(std::max(0.0f, s.minRegionArea) / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit of vertices per polygon; a larger value would make dtCreateNavMeshData
    // fail.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastObjects b;
    // Every triangle starts as not walkable yet is still rasterised, which is how NotWalkable
    // sources become solid obstacles instead of being ignored.
    soup.areas.assign(static_cast<size_t>(nt), RC_NULL_AREA);
    {
        // Only triangles of walkable sources that are flat enough become ground.
        std::vector<unsigned char> marks(static_cast<size_t>(nt), RC_NULL_AREA);
        // Recast writes only the entries of triangles that are flat enough and leaves the others
        // alone, so the marks must start out as RC_NULL_AREA.
        rcMarkWalkableTriangles(&b.ctx, cfg.walkableSlopeAngle, soup.vertices.data(), nv, soup.triangles.data(), nt,
                                marks.data());
        for (int i = 0; i < nt; ++i)
            if (soup.walkableSource[static_cast<size_t>(i)]) soup.areas[static_cast<size_t>(i)] = marks[static_cast<size_t>(i)];
    }

    b.solid = rcAllocHeightfield();
    b.chf = rcAllocCompactHeightfield();
    b.cset = rcAllocContourSet();
    b.pmesh = rcAllocPolyMesh();
    b.dmesh = rcAllocPolyMeshDetail();
    // The allocation checks come first in the chain because the calls after them dereference the
    // pointers.
    bool ok = b.solid && b.chf && b.cset && b.pmesh && b.dmesh &&
              rcCreateHeightfield(&b.ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
              rcRasterizeTriangles(&b.ctx, soup.vertices.data(), nv, soup.triangles.data(), soup.areas.data(), nt,
                                   *b.solid, cfg.walkableClimb);
    if (ok) {
        // This filter can make spans walkable, such as low kerbs, while the next two only take
        // walkability away. It therefore runs first, so that the spans it adds are still tested
        // for ledges and headroom.
        rcFilterLowHangingWalkableObstacles(&b.ctx, cfg.walkableClimb, *b.solid);
        rcFilterLedgeSpans(&b.ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
        rcFilterWalkableLowHeightSpans(&b.ctx, cfg.walkableHeight, *b.solid);
        // Each stage feeds on the one before. Eroding by the agent radius has to come before the
        // regions: it pulls the mesh back from walls, so that paths can treat the agent as a
        // point. The distance field is what the region step grows its regions from.
        ok = rcBuildCompactHeightfield(&b.ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.chf) &&
             rcErodeWalkableArea(&b.ctx, cfg.walkableRadius, *b.chf) && rcBuildDistanceField(&b.ctx, *b.chf) &&
             rcBuildRegions(&b.ctx, *b.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
             rcBuildContours(&b.ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.cset) &&
             rcBuildPolyMesh(&b.ctx, *b.cset, cfg.maxVertsPerPoly, *b.pmesh) &&
             rcBuildPolyMeshDetail(&b.ctx, *b.pmesh, *b.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.dmesh);
    }
    if (!ok) {
        Log::Warning("NavMesh.Build: the navigation mesh could not be built");
        return false;
    }
    if (b.pmesh->npolys == 0) {
        Log::Warning("NavMesh.Build: the marked colliders leave no walkable area; no navigation mesh was built");
        return false;
    }
    // Polygons store 16-bit vertex indices with 0xffff reserved for "none", and Detour refuses
    // meshes of this size.
    if (b.pmesh->nverts >= 0xffff) {
        Log::Warning("NavMesh.Build: the navigation mesh has too many vertices; use larger cells");
        return false;
    }
    // Recast leaves the flags for the caller to fill in; without this step the filter would match
    // no polygon.
    for (int i = 0; i < b.pmesh->npolys; ++i) b.pmesh->flags[i] = b.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    // Polygon vertices are in cell units, so Detour needs the bounds and cell sizes below to turn
    // them into metres, while the agent sizes are given in metres. The data is copied, so the
    // Recast buffers may go when Build returns.
    dtNavMeshCreateParams params{};
    params.verts = b.pmesh->verts;
    params.vertCount = b.pmesh->nverts;
    params.polys = b.pmesh->polys;
    params.polyAreas = b.pmesh->areas;
    params.polyFlags = b.pmesh->flags;
    params.polyCount = b.pmesh->npolys;
    params.nvp = b.pmesh->nvp;
    params.detailMeshes = b.dmesh->meshes;
    params.detailVerts = b.dmesh->verts;
    params.detailVertsCount = b.dmesh->nverts;
    params.detailTris = b.dmesh->tris;
    params.detailTriCount = b.dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, b.pmesh->bmin);
    rcVcopy(params.bmax, b.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Warning("NavMesh.Build: the navigation mesh data could not be made");
        return false;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!mesh || !query || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        if (!mesh) dtFree(data);
        dtFreeNavMesh(mesh);
        dtFreeNavMeshQuery(query);
        Log::Warning("NavMesh.Build: the navigation mesh could not be loaded");
        return false;
    }
    if (dtStatusFailed(query->init(mesh, 4096))) {
        dtFreeNavMesh(mesh);
        dtFreeNavMeshQuery(query);
        Log::Warning("NavMesh.Build: the navigation mesh could not be queried");
        return false;
    }
    mesh_ = mesh;
    query_ = query;
    // Keeps the cell size really used, so that settings() reports the chosen or coarsened value
    // and not the requested one.
    s.cellSize = cfg.cs;
    settings_ = s;
    ++generation_;
    return true;
}

// Also returns 0 when no mesh is built or the point is not finite. `onMesh` is written only on
// success.
dtPolyRef NavWorld::Nearest(const Vector3& p, const Vector3& halfExtents, Vector3& onMesh) const {
    if (!query_ || !Mathf::IsFinite(p)) return 0;
    float centre[3], ext[3], nearest[3];
    ToDt(p, centre);
    ToDt(halfExtents, ext);
    dtPolyRef ref = 0;
    // Detour reports success even when the box holds no polygon, so the reference has to be tested
    // as well.
    if (dtStatusFailed(query_->findNearestPoly(centre, ext, &filter_, &ref, nearest)) || !ref) return 0;
    onMesh = FromDt(nearest);
    return ref;
}

// Expects references obtained from Nearest on the current mesh; it does not test for a missing
// query itself.
bool NavWorld::FindPath(dtPolyRef start, const Vector3& startPos, dtPolyRef goal, Vector3& end,
                        std::vector<dtPolyRef>& path, bool& partial) const {
    float a[3], b[3];
    ToDt(startPos, a);
    ToDt(end, b);
    path.resize(kMaxPath);
    int count = 0;
    dtStatus status = query_->findPath(start, goal, a, b, &filter_, path.data(), &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) {
        path.clear();
        return false;
    }
    path.resize(static_cast<size_t>(count));
    // A route longer than kMaxPath polygons is cut off before the goal, so it counts as partial
    // just like a goal that cannot be reached.
    partial = path.back() != goal || dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (path.back() != goal) {
        // Moves the end to the point of the last reached polygon closest to the wanted one;
        // otherwise it would lie outside the path's polygons.
        float closest[3];
        if (dtStatusSucceed(query_->closestPointOnPoly(path.back(), b, closest, nullptr))) end = FromDt(closest);
    }
    return true;
}

void NavWorld::AddAgent(NavMeshAgent* a) {
    // Adding an agent twice has no effect; a second entry would move it twice per frame.
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
}

void NavWorld::RemoveAgent(NavMeshAgent* a) { agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end()); }

void NavWorld::OnUpdate(float dt) {
    if (agents_.empty()) return;
    // Agents may be added, removed or destroyed by one another's moves (through callbacks).
    std::vector<Ref<NavMeshAgent>> agents(agents_.begin(), agents_.end());
    // Each agent is looked up and tested right before its turn, since an earlier one may have
    // destroyed or disabled it. Agents added during the loop wait for the next update.
    for (Ref<NavMeshAgent>& ref : agents)
        if (NavMeshAgent* a = ref.get(); a && a->isActiveAndEnabled()) TickAgent(*a, dt);
}

void NavWorld::OnReset() {
    Clear();
    agents_.clear();
}

}  // namespace engine::nav_detail

namespace engine {

using nav_detail::NavWorld;

bool NavMesh::Build(const NavMeshBuildSettings& settings, const Scene* scene) { return NavWorld::Get().Build(settings, scene); }
void NavMesh::Clear() { NavWorld::Get().Clear(); }
bool NavMesh::isBuilt() { return NavWorld::Get().built(); }
int NavMesh::polygonCount() { return NavWorld::Get().polygonCount(); }
NavMeshBuildSettings NavMesh::settings() { return NavWorld::Get().settings(); }

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit();
    if (!(maxDistance >= 0) || !Mathf::IsFinite(source)) return false;
    NavWorld& w = NavWorld::Get();
    Vector3 onMesh;
    // The cap keeps an infinite maxDistance from reaching Detour as an infinite box; the distance
    // test below still uses the caller's value.
    float reach = std::min(maxDistance, 1e4f);
    if (!w.Nearest(source, Vector3(reach), onMesh)) return false;
    float d = Vec3::Distance(source, onMesh);
    // The search covers a box, whose corners lie farther away than maxDistance. With a limit of 2,
    // a point offset by 1.5 on x and on z is inside the box but 2.12 away, so it is refused.
    if (d > maxDistance) return false;
    hit.position = onMesh;
    hit.distance = d;
    hit.hit = true;
    return true;
}

// Clears `path` first, so a failure leaves no old corners in it. Both ends must lie near the mesh:
// the search boxes reach 2 m each way.
bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
    path = NavMeshPath();
    NavWorld& w = NavWorld::Get();
    Vector3 a, b;
    dtPolyRef start = w.Nearest(from, Vector3(2.0f), a);
    dtPolyRef goal = w.Nearest(to, Vector3(2.0f), b);
    if (!start || !goal) return false;
    std::vector<dtPolyRef> polys;
    bool partial = false;
    // For a partial path this moves b to the reachable end, which is why b is converted for Detour
    // only afterwards.
    if (!w.FindPath(start, a, goal, b, polys, partial)) return false;
    float sa[3], sb[3];
    nav_detail::ToDt(a, sa);
    nav_detail::ToDt(b, sb);
    std::vector<float> corners(nav_detail::kMaxPath * 3);
    int count = 0;
    // Pulls the polygon path tight into corner points, three floats each. The two null arguments
    // skip the per-corner flags and polygon references.
    if (dtStatusFailed(w.query()->findStraightPath(sa, sb, polys.data(), static_cast<int>(polys.size()), corners.data(),
                                                    nullptr, nullptr, &count, nav_detail::kMaxPath)))
        return false;
    for (int i = 0; i < count; ++i) path.corners.push_back(nav_detail::FromDt(&corners[3 * static_cast<size_t>(i)]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace engine
