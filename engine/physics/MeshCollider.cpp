/*
 * Holds a collider's own copy of a triangle mesh, filled directly or from a shared Mesh. Both
 * routes end in Take, which checks everything before replacing anything and then reports the new
 * shape. A remembered version number tells whether the shared mesh has to be read again.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/log/Log.h"
#include "engine/render/Mesh.h"

namespace engine {

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    if (!Take(std::move(vertices), std::move(triangles))) return false;
    // Let go only after the new data is accepted; a refused mesh leaves the shared one followed.
    sharedMesh_.reset();
    return true;
}

void MeshCollider::set_sharedMesh(std::shared_ptr<const Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    sharedVersion_ = 0;
    if (!sharedMesh_) {
        Take({}, {});
        return;
    }
    RefreshFromSharedMesh();
}

bool MeshCollider::RefreshFromSharedMesh() {
    if (!sharedMesh_ || sharedMesh_->version() == sharedVersion_) return false;
    // Recorded before Take, so a refused mesh is not tried and logged again until its version
    // changes. The result is true even then.
    sharedVersion_ = sharedMesh_->version();
    // The mesh checks its own indices; a mesh this collider refuses leaves the old shape.
    Take(sharedMesh_->vertices(), sharedMesh_->triangles());
    return true;
}

void MeshCollider::Recook() {
    if (sharedMesh_) {
        // Forgetting the version makes the refresh read the mesh again although its data has not
        // changed.
        sharedVersion_ = 0;
        RefreshFromSharedMesh();
        return;
    }
    ShapeChanged();
}

bool MeshCollider::Take(std::vector<Vector3> vertices, std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Warning("MeshCollider on \"" + name() + "\": the index count is not a multiple of 3; the mesh was refused");
        return false;
    }
    for (int i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            Log::Warning("MeshCollider on \"" + name() + "\": an index lies outside the vertices; the mesh was refused");
            return false;
        }
    for (const Vector3& v : vertices)
        if (!Mathf::IsFinite(v)) {
            Log::Warning("MeshCollider on \"" + name() + "\": a vertex is not finite; the mesh was refused");
            return false;
        }
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
    return true;
}

Bounds MeshCollider::LocalBounds() const {
    if (vertices_.empty()) return Bounds();
    // Seeded with a real vertex so that the origin is not drawn into the box.
    Bounds b(vertices_.front(), Vector3(0.0f));
    for (const Vector3& v : vertices_) b.Encapsulate(v);
    return b;
}

}  // namespace engine
