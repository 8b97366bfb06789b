#pragma once
// Draws the 3D world of one frame with OpenGL 3.3: the sky, the lit meshes, the animated ocean,
// blended meshes and particles. Everything it draws comes from engine::CollectRenderFrame and the
// particle systems; it keeps a GPU copy of each mesh it has seen and drops copies not drawn for a
// while. Create it after the GL context is current and destroy it before the context goes.
#include <cstdint>
#include <memory>

namespace app {

struct SceneRendererStats {
    int meshesDrawn = 0;
    int meshBatches = 0;       // instanced draw calls the meshes took (one per mesh, mostly)
    int oceanTriangles = 0;    // triangles of the ocean grid inside the view
    int particlesDrawn = 0;
    int oceansDrawn = 0;
    size_t meshesOnGpu = 0;
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False when a shader failed to build (the reason went to the engine log).
    bool ok() const;
    // Draws the current scene into the bound framebuffer of the given size in pixels.
    void Render(int width, int height);
    const SceneRendererStats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
