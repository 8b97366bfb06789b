#pragma once
// Per-layer draw distances for the camera on the same object (0: the camera's far plane).
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"

class CameraLayersDistance : public engine::Component {
public:
    std::array<float, 32> layerCullDistances{};
    bool hasLayerCullDistances = true;   // the designer set the array
    engine::Ref<engine::Camera> camera;

    void Awake() override;
    void UpdateLayers();
    // A copy of the camera's culling mask made equal to `mask` layer by layer.
    uint32_t CampareLayers(uint32_t mask) const;
    bool HasLayer(int id) const;
    bool HasLayer(std::string_view name) const;
};
