/*
 * Hands out a filter's mesh, cloning the shared one when a private copy is first needed.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

// ownsMesh_ stays false here, so the copy's first mesh() call clones.
MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), sharedMesh(other.sharedMesh) {}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!ownsMesh_ || !sharedMesh) {
        auto own = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        if (sharedMesh) own->name = sharedMesh->name + " Instance";
        sharedMesh = std::move(own);
        ownsMesh_ = true;
    }
    return sharedMesh;
}

void MeshFilter::set_mesh(std::shared_ptr<Mesh> m) {
    sharedMesh = std::move(m);
    ownsMesh_ = true;
}

}  // namespace engine
