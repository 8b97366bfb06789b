#pragma once
// Draws the mesh of the MeshFilter on the same object with the renderer's materials, while the
// renderer is enabled and its object is active in the hierarchy. See Renderer.h.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    // The world-space box around the filter's mesh.
    Bounds bounds() const override;
};

}  // namespace engine
