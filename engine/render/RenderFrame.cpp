/*
 * Turns the world into a draw list for one frame. CollectRenderFrame() takes the main camera,
 * derives its matrices, then walks the objects and sorts visible meshes into opaque and
 * transparent lists, counting those it rejects. The matrix helpers and InFrustum() must agree on
 * one clip space, since culling reads its planes straight from the combined matrix. The frame
 * points at meshes, materials and components without owning them, so it is usable only while they
 * live.
 */
#include "engine/render/RenderFrame.h"
#include "engine/render/WorldBounds.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WaveSurface.h"

namespace engine {

Matrix4x4 WorldToCameraMatrix(const Transform& t) {
    // Built from position and rotation alone, so a scaled camera object does not distort the view.
    Matrix4x4 cameraToWorld = glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The camera looks along +z, but the projection expects what is in front at negative z: a
    // point 5 metres ahead ends up at z = -5.
    Matrix4x4 flipZ = glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1));
    return flipZ * glm::inverse(cameraToWorld);
}

Matrix4x4 PerspectiveMatrix(float fieldOfView, float aspect, float nearClip, float farClip) {
    // The same limits as the camera's own conversions, so what is drawn is what they compute.
    float fov = std::isfinite(fieldOfView) ? Mathf::Clamp(fieldOfView, 1e-3f, 179.0f) : 60.0f;
    float n = std::isfinite(nearClip) ? std::max(1e-4f, nearClip) : 0.3f;
    // Keeps far beyond near, as equal planes would divide by zero: near 10 with far 5 gives far
    // 10.01.
    float f = std::isfinite(farClip) ? std::max(n * 1.001f, farClip) : 1000.0f;
    return glm::perspective(fov * Mathf::Deg2Rad, aspect > 0 ? aspect : 1.0f, n, f);
}

CameraView MakeCameraView(const Camera& camera, float aspect) {
    CameraView v;
    const Transform& t = *camera.transform();
    v.view = WorldToCameraMatrix(t);
    v.projection = PerspectiveMatrix(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
    v.viewProjection = v.projection * v.view;
    v.position = t.position();
    v.forward = t.forward();
    v.right = t.right();
    v.up = t.up();
    // These three are the camera's raw settings; the limits are applied only inside the projection
    // matrix.
    v.nearClip = camera.nearClipPlane;
    v.farClip = camera.farClipPlane;
    v.fieldOfView = camera.fieldOfView;
    v.aspect = aspect;
    return v;
}

bool InFrustum(const Matrix4x4& m, const Bounds& b) {
    // Planes from the rows of the combined matrix (Gribb and Hartmann); a box is outside when
    // its corner nearest the plane's positive side is still behind the plane.
    glm::vec4 rows[4];
    // glm indexes by column first, so a row is gathered from all four columns.
    for (int r = 0; r < 4; ++r) rows[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
    // A visible point has -w <= x <= w, which gives the planes w + x >= 0 and w - x >= 0; y and z
    // work the same way.
    const glm::vec4 planes[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                                 rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (const glm::vec4& p : planes) {
        Vector3 n(p);
        // How far the box extends along the plane's normal. For plane (1, 0, 0, 4) and half-width
        // 1, a centre at x = -4.5 gives 0.5 and stays, while x = -6 gives -1 and is out. Only the
        // sign matters, so the planes need no normalising.
        float reach = std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y + std::fabs(n.z) * b.extents.z;
        if (glm::dot(n, b.center) + p.w + reach < 0) return false;
    }
    // A box outside near a frustum corner can still pass, which costs a draw but loses nothing
    // visible.
    return true;
}

void CollectRenderFrame(RenderFrame& frame, float aspect) {
    frame.opaque.clear();
    frame.transparent.clear();
    frame.waterSurfaces.clear();
    frame.sun = nullptr;
    frame.culled = 0;
    Camera* camera = Camera::main();
    frame.hasCamera = camera != nullptr;
    // frame.camera is not reset here, so check hasCamera before reading it.
    if (!camera) return;
    frame.camera = MakeCameraView(*camera, aspect);
    frame.sun = Light::Sun();
    const CameraView& view = frame.camera;

    Runtime::Get().ForEachObject([&](GameObject* go) {
        if (go->isBeingDestroyed()) return true;
        const bool layerDrawn = LayerMask(camera->cullingMask).Contains(go->layer());
        // Water is collected before the mesh checks, so it needs no MeshRenderer, and it skips the
        // distance and frustum tests.
        if (auto* water = go->GetComponent<WaveSurface>(); water && water->isActiveAndEnabled() && layerDrawn)
            frame.waterSurfaces.push_back(water);
        auto* renderer = go->GetComponent<MeshRenderer>();
        if (!renderer || !renderer->isActiveAndEnabled()) return true;
        auto* filter = go->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh || filter->sharedMesh->triangleCount() == 0) return true;
        // Tested after the checks above so that culled counts only objects that had something to
        // draw.
        if (!layerDrawn) {
            ++frame.culled;
            return true;
        }
        MeshDraw d;
        d.mesh = filter->sharedMesh.get();
        d.model = go->transform()->localToWorldMatrix();
        Bounds world = TransformBounds(d.model, d.mesh->bounds());
        Vector3 toCenter = world.center - view.position;
        d.distance = glm::length(toCenter);
        // Per-layer distances compare along the view direction unless the camera asks for
        // spherical culling, as the common engine does.
        float cull = camera->layerCullDistances[size_t(go->layer())];
        // An object 30 ahead and 40 to the side measures 30 along the view but 50 spherically, so
        // a limit of 45 drops it only in spherical mode.
        float measured = camera->layerCullSpherical ? d.distance : glm::dot(toCenter, view.forward);
        if ((cull > 0 && measured > cull) || !InFrustum(view.viewProjection, world)) {
            ++frame.culled;
            return true;
        }
        std::shared_ptr<Material> material = renderer->sharedMaterial();
        d.material = material.get();
        d.color = material ? material->color() : Vector4(0.7f, 0.7f, 0.7f, 1.0f);
        d.layer = go->layer();
        (d.color.a < 0.999f ? frame.transparent : frame.opaque).push_back(d);
        return true;
    }, false);

    // Blending needs the farthest first. The stable sort keeps equal distances in walk order, so
    // they do not swap between frames while that order holds.
    std::stable_sort(frame.transparent.begin(), frame.transparent.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
}

}  // namespace engine
