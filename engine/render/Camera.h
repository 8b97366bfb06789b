#pragma once
// A camera: field of view, clip planes, the layers it draws and per-layer draw distances.
// Camera::main is the first enabled camera tagged "MainCamera" in the loaded scenes.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"

namespace engine {

class Camera : public Component {
public:
    static Camera* main();

    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    uint32_t cullingMask = LayerMask::Everything;
    // Per-layer draw distances; 0 means the far plane.
    std::array<float, 32> layerCullDistances{};
    bool layerCullSpherical = false;
    Vector4 backgroundColor{0.5f, 0.7f, 0.9f, 1.0f};
    float aspect() const;
};

}  // namespace engine
