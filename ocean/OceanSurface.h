#pragma once
// The sea: the water surface at its object's height, moved by one main swell and three smaller
// waves. The swell has the set amplitude, wavelength and speed and travels along windDirection;
// the three smaller ones cross it at fixed angles, so the pattern never visibly repeats. Game
// code floats things with HeightAt and NormalAt, which follow the very waves that are drawn.
#include "engine/render/WaveSurface.h"

class OceanSurface : public engine::WaveSurface {
public:
    float waveAmplitude = 0.2f;        // metres, the largest wave
    float wavelength = 14.0f;          // metres, the largest wave
    float waveSpeed = 2.5f;            // metres per second, the largest wave's crests
    float windDirection = 30.0f;       // degrees about y from +z towards +x

    // The four waves for the current settings.
    engine::SurfaceWaves Waves() const override;

    // The first enabled ocean on an active object; nullptr when there is none.
    static OceanSurface* Main();
};
