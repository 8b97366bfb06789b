/*
 * Derives the four waves from the sea's settings through a fixed table of relative shapes, so
 * changing one setting scales or turns the whole pattern together. It also looks up the scene's
 * active ocean.
 */
#include "ocean/OceanSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Find.h"

using namespace engine;

SurfaceWaves OceanSurface::Waves() const {
    // Smaller, shorter waves crossing the main swell at odd angles keep the pattern from
    // repeating visibly; in deep water shorter waves travel slower (speed ~ sqrt(wavelength)).
    struct Shape { float amplitude, wavelength, angle, phase; };
    // The first two columns are factors on the settings, and the angle is in degrees added to
    // windDirection. The first row leaves the main swell as set.
    static constexpr Shape kShapes[kSurfaceWaveCount] = {
        {1.00f, 1.00f, 0.0f, 0.0f},
        {0.60f, 0.71f, 33.0f, 1.7f},
        {0.40f, 0.53f, -41.0f, 4.1f},
        {0.25f, 0.37f, 77.0f, 2.6f},
    };
    SurfaceWaves out;
    float length = std::max(0.01f, wavelength);
    for (int i = 0; i < kSurfaceWaveCount; ++i) {
        const Shape& s = kShapes[i];
        float angle = (windDirection + s.angle) * Mathf::Deg2Rad;
        SurfaceWave& w = out[i];
        w.direction = {std::sin(angle), std::cos(angle)};
        w.amplitude = waveAmplitude * s.amplitude;
        w.wavelength = length * s.wavelength;
        // The third wave at a waveSpeed of 2.5 travels at 2.5 * sqrt(0.53), about 1.82 metres per
        // second.
        w.speed = waveSpeed * std::sqrt(s.wavelength);
        w.phase = s.phase;
    }
    return out;
}

OceanSurface* OceanSurface::Main() {
    OceanSurface* found = nullptr;
    Runtime::Get().ForEachObject([&](GameObject* go) {
        if (auto* o = go->GetComponent<OceanSurface>(); o && o->isActiveAndEnabled()) found = o;
        return found == nullptr;
    }, false);
    return found;
}
