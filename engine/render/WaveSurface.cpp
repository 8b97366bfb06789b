#include "engine/render/WaveSurface.h"

#include <algorithm>
#include <cmath>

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

Mesh BuildWaveGrid(int cells, float halfSize, float innerSpacing) {
    cells = std::max(2, cells);
    // Positions follow a*s + b*s^5 over s in [-1, 1]: the linear part sets the spacing at the
    // centre, the fifth power keeps the cells fine for some way out and then stretches them so
    // the grid reaches the horizon.
    float ds = 2.0f / float(cells);
    float a = std::clamp(innerSpacing / (halfSize * ds), 0.0f, 1.0f);
    auto place = [&](int i) {
        float s = -1.0f + ds * float(i);
        return halfSize * (a * s + (1.0f - a) * s * s * s * s * s);
    };
    std::vector<float> coords(cells + 1);
    for (int i = 0; i <= cells; ++i) coords[i] = place(i);

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    vertices.reserve(size_t(cells + 1) * (cells + 1));
    for (int zi = 0; zi <= cells; ++zi)
        for (int xi = 0; xi <= cells; ++xi) vertices.push_back({coords[xi], 0.0f, coords[zi]});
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

}  // namespace engine
