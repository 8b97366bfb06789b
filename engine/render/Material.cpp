/*
 * Keeps a material's colours and floats in two maps keyed by property name. Setters insert or
 * overwrite, then advance the version; getters return zeros for an unknown name and add no entry.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string n, std::string s) : name(std::move(n)), shader(std::move(s)) {
    colors_.emplace("_Color", Vector4(1, 1, 1, 1));
    // Tests the member because `s` has been moved from. rfind at position 0 matches only a prefix:
    // "Particles/Glow" passes, "My Particles" does not.
    if (shader.rfind("Particles", 0) == 0) colors_.emplace("_TintColor", Vector4(0.5f, 0.5f, 0.5f, 0.5f));
}

void Material::SetColor(std::string_view property, const Vector4& value) {
    auto it = colors_.find(property);
    if (it == colors_.end()) colors_.emplace(std::string(property), value);
    else it->second = value;
    // Advances even when the new value equals the old one.
    ++version_;
}

Vector4 Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Vector4(0) : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it == floats_.end()) floats_.emplace(std::string(property), value);
    else it->second = value;
    ++version_;
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    return colors_.find(property) != colors_.end() || floats_.find(property) != floats_.end();
}

}  // namespace engine
