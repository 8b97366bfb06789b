#pragma once
// Physics layers 0 to 31 with names. Layer 2 ("Ignore Raycast") is left out of queries that
// use the default mask; the game also names layer 12 (junctions) and 14 (the catch indicator).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    uint32_t value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t v) : value(v) {}
    constexpr operator uint32_t() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

    static constexpr uint32_t Everything = 0xFFFFFFFFu;
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);
    // -1 when the name is unknown.
    static int NameToLayer(std::string_view name);
    // Empty when the layer has no name or is out of range.
    static std::string LayerToName(int layer);
    // A mask of the named layers; unknown names are ignored.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Content names its layers when it starts; out-of-range layers are refused.
    static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
