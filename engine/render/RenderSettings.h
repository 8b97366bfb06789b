#pragma once
// Scene-wide look: fog, ambient light and the sky, set by scene builders and by the time of day.
// Values stay until changed; ResetToDefaults() brings back a plain daylight look (scene builders
// call it first so nothing leaks from the previous scene). Game thread only.
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static void ResetToDefaults();

    // Fog blends what is drawn towards fogColor with distance from the camera.
    static bool fog();
    static void set_fog(bool on);
    static FogMode fogMode();
    static void set_fogMode(FogMode mode);
    static Vector4 fogColor();
    static void set_fogColor(const Vector4& c);
    static float fogDensity();                  // exponential modes; negative values read as 0
    static void set_fogDensity(float density);
    static float fogStartDistance();            // linear mode, metres
    static void set_fogStartDistance(float d);
    static float fogEndDistance();
    static void set_fogEndDistance(float d);
    // How much fog covers a point `distance` metres away, 0 (clear) to 1 (all fog), for the
    // current settings; 0 when fog is off. The shaders compute the same.
    static float FogFactor(float distance);

    // Light that reaches every surface regardless of the sun.
    static Vector4 ambientLight();
    static void set_ambientLight(const Vector4& c);
    static float ambientIntensity();
    static void set_ambientIntensity(float v);

    // The sky, drawn behind everything: a blend from the horizon colour up to the zenith colour.
    static Vector4 skyColor();                  // straight up
    static void set_skyColor(const Vector4& c);
    static Vector4 horizonColor();              // at the horizon and below
    static void set_horizonColor(const Vector4& c);

    // The light used as the sun; empty means "the first directional light".
    static Light* sun();
    static void set_sun(Light* light);
};

}  // namespace engine
