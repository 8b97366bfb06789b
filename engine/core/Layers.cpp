/*
 * Maps layer names to indices and masks through one shared table of 32 names, in which a layer's
 * index is also its bit.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {

static std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers such as 3 hold empty strings, so an empty name would otherwise match one.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names()[i] == name) return i;
    return -1;
}
std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return names()[layer];
}
// "Water" and "UI" give 16 + 32 = 48; unknown names add nothing.
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> list) {
    uint32_t mask = 0;
    for (auto n : list)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}
void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) return;
    names()[layer] = std::move(name);
}

}  // namespace engine
