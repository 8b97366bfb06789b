/*
 * Keeps one set of look values in a single function-local object that all the static getters and
 * setters share, so a change shows at the next read. Setters store what they are given unchecked;
 * the fog density is clamped when read. FogFactor combines the fog values with a distance into a
 * coverage from 0 to 1.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Light.h"

namespace engine {

namespace {
struct State {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Vector4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Vector4 ambient{0.212f, 0.227f, 0.259f, 1.0f};
    float ambientIntensity = 1.0f;
    Vector4 sky{0.32f, 0.52f, 0.82f, 1.0f};
    Vector4 horizon{0.72f, 0.80f, 0.88f, 1.0f};
    Ref<Light> sun;
};
// Built on first use, so code running during static initialisation already finds the defaults.
State& state() {
    static State s;
    return s;
}
}  // namespace

// The defaults come from the member initialisers of State, so a new field is reset without a
// change here. The sun becomes empty too.
void RenderSettings::ResetToDefaults() { state() = State(); }

bool RenderSettings::fog() { return state().fog; }
void RenderSettings::set_fog(bool on) { state().fog = on; }
FogMode RenderSettings::fogMode() { return state().fogMode; }
void RenderSettings::set_fogMode(FogMode mode) { state().fogMode = mode; }
Vector4 RenderSettings::fogColor() { return state().fogColor; }
void RenderSettings::set_fogColor(const Vector4& c) { state().fogColor = c; }
// FogFactor reads the density through here, so a negative one cannot push the exponentials above
// 1.
float RenderSettings::fogDensity() { return std::max(0.0f, state().fogDensity); }
void RenderSettings::set_fogDensity(float d) { state().fogDensity = d; }
float RenderSettings::fogStartDistance() { return state().fogStart; }
void RenderSettings::set_fogStartDistance(float d) { state().fogStart = d; }
float RenderSettings::fogEndDistance() { return state().fogEnd; }
void RenderSettings::set_fogEndDistance(float d) { state().fogEnd = d; }

float RenderSettings::FogFactor(float distance) {
    const State& s = state();
    if (!s.fog) return 0.0f;
    float d = std::max(0.0f, distance);
    float density = fogDensity();
    float clear = 1.0f;
    switch (s.fogMode) {
        case FogMode::Linear:
            // With start 0 and end 300, a point at 75 is 225 / 300 = 0.75 clear, so 0.25 fog. An
            // end at or before the start would divide by zero or reverse the ramp, so it gives a
            // hard edge at the end distance instead.
            clear = s.fogEnd > s.fogStart ? (s.fogEnd - d) / (s.fogEnd - s.fogStart) : (d < s.fogEnd ? 1.0f : 0.0f);
            break;
        case FogMode::Exponential: clear = std::exp(-density * d); break;
        // At density 0.01 and 100 metres the product is 1, so e^-1 = 0.37 stays clear and 0.63 is
        // fog.
        case FogMode::ExponentialSquared: clear = std::exp(-(density * d) * (density * d)); break;
    }
    // The linear ramp exceeds 1 before the start and falls below 0 past the end; the clamp holds
    // both.
    return 1.0f - Mathf::Clamp01(clear);
}

Vector4 RenderSettings::ambientLight() { return state().ambient; }
void RenderSettings::set_ambientLight(const Vector4& c) { state().ambient = c; }
float RenderSettings::ambientIntensity() { return state().ambientIntensity; }
void RenderSettings::set_ambientIntensity(float v) { state().ambientIntensity = v; }
Vector4 RenderSettings::skyColor() { return state().sky; }
void RenderSettings::set_skyColor(const Vector4& c) { state().sky = c; }
Vector4 RenderSettings::horizonColor() { return state().horizon; }
void RenderSettings::set_horizonColor(const Vector4& c) { state().horizon = c; }
Light* RenderSettings::sun() { return state().sun.get(); }
void RenderSettings::set_sun(Light* light) { state().sun = light; }

}  // namespace engine
