#pragma once
// Gives its object a mesh for the MeshRenderer beside it to draw.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    // A copy shares the mesh; it makes its own copy only when mesh() is asked for.
    MeshFilter(const MeshFilter& other);

    // The mesh as shared with other filters; changing it changes them all. May be empty.
    std::shared_ptr<Mesh> sharedMesh;
    // This filter's own mesh: on the first call a copy of sharedMesh (an empty mesh when there
    // is none) that replaces sharedMesh, so later edits touch this object only.
    std::shared_ptr<Mesh> mesh();
    // Makes `m` this filter's own mesh.
    void set_mesh(std::shared_ptr<Mesh> m);

private:
    bool ownsMesh_ = false;
};

}  // namespace engine
