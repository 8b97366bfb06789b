#pragma once
// What one frame shows, gathered from the loaded scenes without touching any graphics API: the
// main camera's matrices, the meshes to draw (opaque ones, then blended ones far to near), the
// sun and the water surfaces. The desktop front end draws it; tests read it.
//
// Our coordinates are left-handed (x right, y up, z forward) and OpenGL's eye space is
// right-handed, looking down -z. The view matrix therefore flips z after moving the world into
// the camera's frame; the projection is the usual OpenGL one (clip z from -w at the near plane to
// +w at the far plane). Flipping z mirrors the picture's handedness but not its screen layout, so
// triangles that run clockwise on screen are the front faces, as the meshes are built.
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

class Camera;
class Transform;
class Mesh;
class Material;
class Light;
class WaveSurface;

struct CameraView {
    Matrix4x4 view{1.0f};            // world to OpenGL eye space
    Matrix4x4 projection{1.0f};      // eye to clip space
    Matrix4x4 viewProjection{1.0f};
    Vector3 position{0, 0, 0};
    Vector3 forward{0, 0, 1};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    float nearClip = 0.3f, farClip = 1000.0f;
    float fieldOfView = 60.0f;       // vertical, degrees
    float aspect = 16.0f / 9.0f;
};

// The world-to-eye matrix for a camera at the transform's position and rotation (scale ignored).
Matrix4x4 WorldToCameraMatrix(const Transform& transform);
// The OpenGL projection for a vertical field of view in degrees; aspect is width / height.
Matrix4x4 PerspectiveMatrix(float fieldOfView, float aspect, float nearClip, float farClip);
// Both, and the camera's axes, for a camera component. Aspect is width / height of the target.
CameraView MakeCameraView(const Camera& camera, float aspect);
// True when the box may be seen: it is not wholly outside one of the six frustum planes.
bool InFrustum(const Matrix4x4& viewProjection, const Bounds& worldBounds);

struct MeshDraw {
    const Mesh* mesh = nullptr;          // valid during the frame that collected it
    const Material* material = nullptr;  // nullptr: a plain grey, lit
    Matrix4x4 model{1.0f};
    Vector4 color{1, 1, 1, 1};           // the material's "_Color"
    float distance = 0;                  // from the camera to the bounds' centre
    int layer = 0;
};

struct RenderFrame {
    bool hasCamera = false;
    CameraView camera;
    std::vector<MeshDraw> opaque;        // in scene order
    std::vector<MeshDraw> transparent;   // colour alpha below 1, farthest first
    std::vector<const WaveSurface*> waterSurfaces;
    const Light* sun = nullptr;
    uint64_t culled = 0;                 // renderers left out by layer, distance or frustum
};

// Fills `frame` from Camera::main() and every enabled MeshRenderer with a mesh on an active
// object whose layer the camera draws, within that layer's cull distance and inside the view,
// and every enabled WaveSurface on a drawn layer. Without a main camera, hasCamera is false and
// nothing is collected. (The sky behind everything comes from RenderSettings.)
void CollectRenderFrame(RenderFrame& frame, float aspect);

}  // namespace engine
