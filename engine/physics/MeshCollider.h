#pragma once
// A static triangle-mesh collider, made from a run-time mesh: vertices in the object's local
// space and triangles as index triples, given directly or through a shared Mesh. A shared mesh
// is cooked again at the next physics step after its data changes (its version moves on). Meshes are hollow and two-sided: rays and casts hit a
// triangle from either side, and nothing is "inside" a mesh. A mesh collider never moves with a
// non-kinematic rigid body (it stays where its transform puts it, with a log line), since a
// triangle soup has no volume to simulate.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ColliderType::Mesh) {}

    // Replaces the mesh and cooks it again. Refused with a log line (the old mesh stays) when the
    // index count is not a multiple of 3, an index is out of range, or a vertex is not finite.
    // An empty mesh is allowed and collides with nothing.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    // Re-cooks the current mesh (re-reading the shared mesh, if any).
    void Recook();

    // Takes its triangles from `mesh` (nullptr: no mesh) and follows the mesh's changes.
    // Setting vertices with SetMesh lets go of the shared mesh.
    void set_sharedMesh(std::shared_ptr<const Mesh> mesh);
    const std::shared_ptr<const Mesh>& sharedMesh() const { return sharedMesh_; }
    // Re-cooks when the shared mesh changed since it was last read; true when it did.
    bool RefreshFromSharedMesh();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

protected:
    Bounds LocalBounds() const override;

private:
    bool Take(std::vector<Vector3> vertices, std::vector<int> triangles);
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::shared_ptr<const Mesh> sharedMesh_;
    uint64_t sharedVersion_ = 0;
};

}  // namespace engine
