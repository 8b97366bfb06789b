#pragma once
// A camera: field of view, clip planes, the layers it draws and per-layer draw distances, and the
// conversions between the world, the viewport and the screen.
// Camera::main is the first enabled camera tagged "MainCamera" in the loaded scenes.
//
// The camera looks along its transform's forward axis (+z), with its up axis up; scale is
// ignored. Screen points are in pixels from the bottom-left corner of the screen (Screen::width()
// x Screen::height(): the window, or 1280 x 720 when headless); viewport points run from (0, 0) at
// the bottom left to (1, 1) at the top right. In both, z is the distance in metres in front of
// the camera along its forward axis (negative behind it).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

class Camera : public Component {
public:
    // nullptr when no enabled camera carries the tag.
    static Camera* main();

    float fieldOfView = 60.0f;     // vertical, degrees; conversions clamp it to [0.001, 179]
    float nearClipPlane = 0.3f;    // conversions use at least 0.0001
    float farClipPlane = 1000.0f;
    uint32_t cullingMask = LayerMask::Everything;
    // Per-layer draw distances; 0 means the far plane.
    std::array<float, 32> layerCullDistances{};
    bool layerCullSpherical = false;
    Vector4 backgroundColor{0.5f, 0.7f, 0.9f, 1.0f};
    // Screen width / height.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // A ray from the near plane through the point (z is ignored), with a unit direction.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;

    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    // The world point at the given screen or viewport position, z metres in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;

private:
    float TanHalfFov() const;
};

}  // namespace engine
