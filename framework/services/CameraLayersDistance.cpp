/*
 * Copies per-layer draw distances onto the camera of the same object and answers questions about
 * its culling mask. Awake looks the camera up first, because UpdateLayers goes through that
 * reference.
 */
#include "framework/services/CameraLayersDistance.h"

#include "engine/core/GameObject.h"

using namespace engine;

void CameraLayersDistance::Awake() {
    camera = GetComponent<Camera>();
    UpdateLayers();
    if (auto* c = camera.get()) c->layerCullSpherical = true;
}

void CameraLayersDistance::UpdateLayers() {
    auto* c = camera.get();
    if (!c || !hasLayerCullDistances) return;
    c->layerCullDistances = layerCullDistances;
}

// The camera keeps its own mask. With mask 0b101 and a camera mask of 0b011, bit 1 is cleared and
// bit 2 set, giving 0b101.
uint32_t CameraLayersDistance::CampareLayers(uint32_t mask) const {
    auto* c = camera.get();
    uint32_t copy = c ? c->cullingMask : 0;
    for (int layer = 0; layer < 32; ++layer) {
        uint32_t bit = 1u << layer;
        bool want = mask & bit, have = copy & bit;
        if (want && !have) copy |= bit;
        else if (!want && have) copy &= ~bit;
    }
    return copy;
}

bool CameraLayersDistance::HasLayer(int id) const {
    auto* c = camera.get();
    // The range test comes before the shift, which is undefined for negative ids and for 32 and
    // up.
    return c && id >= 0 && id < 32 && (c->cullingMask >> id) & 1u;
}

bool CameraLayersDistance::HasLayer(std::string_view name) const { return HasLayer(LayerMask::NameToLayer(name)); }
