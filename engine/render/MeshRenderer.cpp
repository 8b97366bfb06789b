/*
 * Finds a renderer's world box from the mesh beside it, or from the base class when there is no
 * mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return Renderer::bounds();
    return TransformBounds(transform()->localToWorldMatrix(), filter->sharedMesh->bounds());
}

}  // namespace engine
