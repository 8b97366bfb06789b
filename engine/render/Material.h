#pragma once
// A material: a shader name and named colour and float properties that the renderer reads.
// Materials are shared through std::shared_ptr: every renderer given the same material draws
// with it, and changing it changes them all. Renderer::material() gives a renderer its own copy
// (see MeshRenderer.h).
//
// Shaders the desktop renderer knows: "Standard" (lit by the sun and the ambient light, fogged)
// and "Unlit/Color" (its colour as is, fogged). Colours with alpha below 1 are drawn blended
// after the opaque objects. "_Color" is the main colour; particles use "_TintColor".
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

class Material {
public:
    explicit Material(std::string name = "New Material", std::string shader = "Standard");

    std::string name;
    std::string shader;

    // The main colour, property "_Color"; white by default.
    Vector4 color() const { return GetColor("_Color"); }
    void set_color(const Vector4& c) { SetColor("_Color", c); }

    void SetColor(std::string_view property, const Vector4& value);
    // The property's colour; (0, 0, 0, 0) when the material has no such colour.
    Vector4 GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    // The property's value; 0 when the material has no such float.
    float GetFloat(std::string_view property) const;
    // True when the material has a colour or a float by that name: the main colour always,
    // "_TintColor" for particle shaders, and anything set since.
    bool HasProperty(std::string_view property) const;

    // Moves on with every property change (renderers that cache uniforms compare it).
    uint64_t version() const { return version_; }

private:
    std::map<std::string, Vector4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    uint64_t version_ = 1;
};

}  // namespace engine
