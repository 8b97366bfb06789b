#pragma once
// A water surface at its object's height, moved by a sum of travelling sine waves that the
// renderer draws (a large grid displaced on the GPU) and that code samples with HeightAt to float
// things on the very same waves. The base surface is calm; a subclass says which waves move it by
// overriding Waves(), which the renderer and HeightAt both read.
//
// The drawn surface flattens each wave out far from the camera (from six of its wavelengths on,
// gone by twelve), where the coarse outer grid could not show it without shimmering; within that
// distance the drawn height and HeightAt agree.
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// One travelling sine wave: height = amplitude * sin(k * dot(direction, (x, z)) - omega * t + phase)
// with k = 2 pi / wavelength and omega = k * speed.
struct SurfaceWave {
    Vector2 direction{1, 0};   // unit vector in the x-z plane, the way the crests travel
    float amplitude = 0;       // metres above the mean level at a crest
    float wavelength = 10;     // metres from crest to crest
    float speed = 1;           // metres per second the crests travel
    float phase = 0;           // radians
    float k() const { return 2.0f * Mathf::PI / wavelength; }
    float omega() const { return k() * speed; }
};

// The renderer's shader takes exactly this many waves; unused ones have no amplitude.
inline constexpr int kSurfaceWaveCount = 4;
// Where the drawn surface starts and stops showing a wave, in its wavelengths from the camera.
inline constexpr float kWaveFadeStartWavelengths = 6.0f;
inline constexpr float kWaveFadeEndWavelengths = 12.0f;
using SurfaceWaves = std::array<SurfaceWave, kSurfaceWaveCount>;

// The sum of the waves at (x, z) and time t, relative to the mean level.
float WaveHeight(const SurfaceWave* waves, int count, float x, float z, float t);
// The surface normal of that sum (unit length, pointing up).
Vector3 WaveNormal(const SurfaceWave* waves, int count, float x, float z, float t);

class WaveSurface : public Component {
public:
    Vector4 color{0.04f, 0.26f, 0.40f, 1.0f};        // the water seen from above
    Vector4 crestColor{0.20f, 0.52f, 0.62f, 1.0f};   // lit wave tops
    float extent = 1200.0f;            // metres the drawn surface reaches from the camera

    // The waves that move the surface now (the renderer sends these to its shader). The base
    // surface has none: every wave is flat.
    virtual SurfaceWaves Waves() const;
    // World height of the water at (x, z) at game time t (Time::time() in a frame).
    float HeightAt(float x, float z, float time) const;
    // The same at the current game time.
    float HeightAt(float x, float z) const;
    // The water's unit normal at (x, z) at game time t.
    Vector3 NormalAt(float x, float z, float time) const;
};

// The grid the renderer displaces: cellsPerSide x cellsPerSide cells over a square of
// +-halfSize metres centred on the origin, facing up, fine near the centre (about innerSpacing
// metres apart) and growing coarser towards the edges.
Mesh BuildWaveGrid(int cellsPerSide, float halfSize, float innerSpacing);
// The same grid with its detail only where the waves show: the lines of the grid above that lie
// within +-detailReach of the centre stay as they are (with one more on each side, so the
// detail covers the reach), and past them a few cells, each a fixed factor wider than the last,
// reach out to +-halfSize, where the drawn surface is flat and fewer, larger triangles show it
// the same. A reach at or beyond halfSize gives the grid above.
Mesh BuildWaveGrid(int cellsPerSide, float halfSize, float innerSpacing, float detailReach);
// How far from the camera the drawn surface shows any of these waves: the fade end of the
// longest wave that moves it (0 when none does).
float WaveDetailReach(const SurfaceWaves& waves);

}  // namespace engine
