#include "engine/render/WaveSurface.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

float WaveHeight(const SurfaceWave* waves, int count, float x, float z, float t) {
    float h = 0;
    for (int i = 0; i < count; ++i) {
        const SurfaceWave& w = waves[i];
        h += w.amplitude * std::sin(w.k() * (w.direction.x * x + w.direction.y * z) - w.omega() * t + w.phase);
    }
    return h;
}

Vector3 WaveNormal(const SurfaceWave* waves, int count, float x, float z, float t) {
    float dx = 0, dz = 0;
    for (int i = 0; i < count; ++i) {
        const SurfaceWave& w = waves[i];
        float c = w.amplitude * w.k() *
                  std::cos(w.k() * (w.direction.x * x + w.direction.y * z) - w.omega() * t + w.phase);
        dx += c * w.direction.x;
        dz += c * w.direction.y;
    }
    return glm::normalize(Vector3(-dx, 1.0f, -dz));
}

SurfaceWaves WaveSurface::Waves() const { return SurfaceWaves{}; }

float WaveSurface::HeightAt(float x, float z, float time) const {
    SurfaceWaves w = Waves();
    return transform()->position().y + WaveHeight(w.data(), kSurfaceWaveCount, x, z, time);
}

float WaveSurface::HeightAt(float x, float z) const { return HeightAt(x, z, Time::time()); }

Vector3 WaveSurface::NormalAt(float x, float z, float time) const {
    SurfaceWaves w = Waves();
    return WaveNormal(w.data(), kSurfaceWaveCount, x, z, time);
}

namespace {

// Positions follow a*s + b*s^5 over s in [-1, 1]: the linear part sets the spacing at the
// centre, the fifth power keeps the cells fine for some way out and then stretches them so the
// grid reaches the horizon.
std::vector<float> GridLines(int cells, float halfSize, float innerSpacing) {
    float ds = 2.0f / float(cells);
    float a = std::clamp(innerSpacing / (halfSize * ds), 0.0f, 1.0f);
    std::vector<float> coords(size_t(cells) + 1);
    for (int i = 0; i <= cells; ++i) {
        float s = -1.0f + ds * float(i);
        coords[size_t(i)] = halfSize * (a * s + (1.0f - a) * s * s * s * s * s);
    }
    return coords;
}

// A square grid through the same lines on x and z.
Mesh GridThrough(const std::vector<float>& coords) {
    const int cells = int(coords.size()) - 1;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    vertices.reserve(coords.size() * coords.size());
    for (float z : coords)
        for (float x : coords) vertices.push_back({x, 0.0f, z});
    normals.assign(vertices.size(), Vec3::up);

    std::vector<int> triangles;
    triangles.reserve(size_t(cells) * cells * 6);
    int stride = cells + 1;
    for (int zi = 0; zi < cells; ++zi) {
        for (int xi = 0; xi < cells; ++xi) {
            int p = zi * stride + xi;
            // Clockwise seen from above: (x, z) -> (x, z + 1) -> (x + 1, z + 1).
            triangles.insert(triangles.end(), {p, p + stride, p + stride + 1, p, p + stride + 1, p + 1});
        }
    }
    Mesh mesh("Wave Grid");
    mesh.set_vertices(std::move(vertices));
    mesh.set_triangles(std::move(triangles));
    mesh.set_normals(std::move(normals));
    return mesh;
}

// Cells past the detail on each side: enough that no one of them is much wider than its
// neighbour, few enough to cost nothing.
constexpr int kOuterCells = 6;

}  // namespace

Mesh BuildWaveGrid(int cells, float halfSize, float innerSpacing) {
    return GridThrough(GridLines(std::max(2, cells), halfSize, innerSpacing));
}

Mesh BuildWaveGrid(int cells, float halfSize, float innerSpacing, float detailReach) {
    std::vector<float> lines = GridLines(std::max(2, cells), halfSize, innerSpacing);
    // The lines are symmetric: find the first one from the centre outwards past the reach.
    size_t centre = lines.size() / 2;
    size_t last = centre;
    while (last + 1 < lines.size() && lines[last] < detailReach) ++last;
    if (last + 1 >= lines.size()) return GridThrough(lines);
    const float inner = std::max(lines[last], 1e-3f);
    const float factor = std::pow(halfSize / inner, 1.0f / float(kOuterCells));
    std::vector<float> outer;
    for (int k = 1; k <= kOuterCells; ++k) outer.push_back(k == kOuterCells ? halfSize : inner * std::pow(factor, float(k)));
    std::vector<float> coords;
    coords.reserve(2 * (last - (lines.size() - 1 - last)) + 2 * outer.size() + 1);
    for (auto it = outer.rbegin(); it != outer.rend(); ++it) coords.push_back(-*it);
    for (size_t i = lines.size() - 1 - last; i <= last; ++i) coords.push_back(lines[i]);
    for (float x : outer) coords.push_back(x);
    return GridThrough(coords);
}

float WaveDetailReach(const SurfaceWaves& waves) {
    float reach = 0;
    for (const SurfaceWave& w : waves)
        if (w.amplitude != 0) reach = std::max(reach, w.wavelength * kWaveFadeEndWavelengths);
    return reach;
}

}  // namespace engine
