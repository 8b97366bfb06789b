#pragma once
// A light. The desktop renderer lights the scene with one directional light: RenderSettings'
// sun when set, else the first enabled directional light found. Its rays travel along the
// object's forward axis, so a sun high in the south-west is an object turned to look down
// towards the north-east. Other kinds are kept for the game's data and not drawn.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Vector4 color{1.0f, 0.956f, 0.839f, 1.0f};   // warm daylight
    float intensity = 1.0f;
    float range = 10.0f;          // point and spot lights
    float spotAngle = 30.0f;      // degrees, spot lights
    LightShadows shadows = LightShadows::None;   // ignored by the desktop renderer

    // Which way the light travels (the object's forward axis), a unit vector.
    Vector3 direction() const;
    // The light that lights the scene this frame: RenderSettings::sun() when it is an enabled
    // light on an active object, else the first such directional light; nullptr when none.
    static Light* Sun();
};

}  // namespace engine
