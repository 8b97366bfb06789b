#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/WaveSurface.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
constexpr float kPi = Mathf::PI;
}

TEST(SurfaceWaves, OneWaveRisesAndFallsAsASine) {
    SurfaceWave w;
    w.direction = {1, 0};
    w.amplitude = 0.5f;
    w.wavelength = 8.0f;
    w.speed = 2.0f;
    struct Case { float x, z, t, height; };
    const Case cases[] = {
        {0, 0, 0, 0.0f},      // a node at the origin
        {2, 0, 0, 0.5f},      // a quarter wavelength on: the crest
        {6, 0, 0, -0.5f},     // three quarters: the trough
        {2, 9, 0, 0.5f},      // crests run straight across the direction of travel
        {4, 0, 1, 0.5f},      // one second later the crest has moved on by the speed
        {10, 0, 0, 0.5f},     // one wavelength later the same again
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WaveHeight(&w, 1, c.x, c.z, c.t), c.height, 1e-5f) << c.x << "," << c.z << "," << c.t;
}

TEST(SurfaceWaves, HeightsAddUpAndNormalsFollowTheSlope) {
    SurfaceWave a{{1, 0}, 0.3f, 10, 1, 0};
    SurfaceWave b{{0, 1}, 0.2f, 4, 1, kPi / 2};
    SurfaceWave both[] = {a, b};
    for (float x : {0.0f, 1.3f, 7.0f})
        for (float z : {0.0f, 2.2f})
            EXPECT_NEAR(WaveHeight(both, 2, x, z, 0.4f),
                        WaveHeight(&a, 1, x, z, 0.4f) + WaveHeight(&b, 1, x, z, 0.4f), 1e-6f);

    // On the rising side of a wave travelling along +x, the surface tilts back towards -x.
    Vector3 n = WaveNormal(&a, 1, 0, 0, 0);
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    EXPECT_LT(n.x, 0.0f);
    EXPECT_NEAR(n.z, 0.0f, 1e-6f);
    float slope = 0.3f * 2 * kPi / 10;
    EXPECT_NEAR(-n.x / n.y, slope, 1e-4f);
    // At a crest the surface is level.
    EXPECT_NEAR(WaveNormal(&a, 1, 2.5f, 0, 0).y, 1.0f, 1e-5f);
}

namespace {
// A surface moved by waves the test chooses.
class FixedWaves : public WaveSurface {
public:
    SurfaceWaves waves{};
    SurfaceWaves Waves() const override { return waves; }
};
}  // namespace

TEST(WaveSurface, HeightAtIsTheObjectLevelPlusItsWaves) {
    SceneFixture scene;
    GameObject* water = scene.Create("Water");
    water->transform()->set_position({0, -0.5f, 0});
    auto* surface = water->AddComponent<FixedWaves>();
    surface->waves[0] = SurfaceWave{{1, 0}, 0.3f, 10, 1, 0};
    surface->waves[2] = SurfaceWave{{0, 1}, 0.2f, 4, 2, kPi / 2};
    const WaveSurface* base = surface;   // read through the base, as the renderer and floaters do
    for (float x : {0.0f, 3.0f, -17.5f}) {
        for (float t : {0.0f, 2.5f}) {
            EXPECT_NEAR(base->HeightAt(x, 4.0f, t), -0.5f + WaveHeight(surface->waves.data(), 4, x, 4.0f, t), 1e-5f);
            Vector3 n = base->NormalAt(x, 4.0f, t);
            Vector3 expected = WaveNormal(surface->waves.data(), 4, x, 4.0f, t);
            EXPECT_NEAR(glm::length(n - expected), 0.0f, 1e-6f);
        }
    }
}

TEST(WaveSurface, ThePlainSurfaceIsCalmAtTheObjectLevel) {
    SceneFixture scene;
    GameObject* water = scene.Create("Water");
    water->transform()->set_position({0, 2, 0});
    auto* surface = water->AddComponent<WaveSurface>();
    for (const SurfaceWave& w : surface->Waves()) EXPECT_EQ(w.amplitude, 0.0f);
    EXPECT_FLOAT_EQ(surface->HeightAt(5, 5, 3), 2.0f);
    EXPECT_NEAR(surface->NormalAt(5, 5, 3).y, 1.0f, 1e-6f);
}

TEST(WaveGrid, CoversTheSquareFineInTheMiddleAndCoarseOutside) {
    Mesh grid = BuildWaveGrid(64, 1000, 0.5f);
    EXPECT_EQ(grid.vertexCount(), 65 * 65);
    EXPECT_EQ(grid.triangleCount(), 64 * 64 * 2);
    EXPECT_NEAR(grid.bounds().min().x, -1000, 1e-2f);
    EXPECT_NEAR(grid.bounds().max().z, 1000, 1e-2f);
    const auto& v = grid.vertices();
    float middle = v[33].x - v[32].x;
    float edge = v[64].x - v[63].x;
    EXPECT_NEAR(middle, 0.5f, 0.05f);
    EXPECT_GT(edge, 20 * middle);
    // Facing up, as water is seen from above.
    const auto& t = grid.triangles();
    Vector3 face = glm::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
    EXPECT_GT(face.y, 0);
}

TEST(WaveGrid, KeepsItsDetailAsFarAsTheWavesShowAndFewCellsBeyond) {
    Mesh full = BuildWaveGrid(256, 1200, 0.5f);
    Mesh grid = BuildWaveGrid(256, 1200, 0.5f, 170);
    const auto& f = full.vertices();
    const auto& v = grid.vertices();
    const size_t fullSide = 257;
    const size_t side = size_t(std::lround(std::sqrt(double(v.size()))));
    ASSERT_EQ(side * side, v.size());
    EXPECT_LT(grid.triangleCount(), full.triangleCount() * 6 / 10);
    EXPECT_NEAR(grid.bounds().min().x, -1200, 1e-2f);
    EXPECT_NEAR(grid.bounds().max().z, 1200, 1e-2f);
    // Within the reach the lines are the full grid's own, so the waves look the same there.
    const size_t skip = (fullSide - side) / 2;
    for (size_t i = 0; i < side; ++i) {
        float x = v[i].x;
        if (std::fabs(x) > 170) continue;
        EXPECT_FLOAT_EQ(x, f[i + skip].x) << "line " << i;
    }
    // The detail reaches past the reach, and outside it every cell is wider than the one before.
    float lastInner = 0;
    for (size_t i = side / 2; i < side && lastInner < 170; ++i) lastInner = v[i].x;
    EXPECT_GE(lastInner, 170);
    for (size_t i = side / 2 + 1; i + 1 < side; ++i)
        if (v[i].x >= lastInner) {
            EXPECT_GT(v[i + 1].x - v[i].x, v[i].x - v[i - 1].x) << "line " << i;
        }
    // Still facing up.
    const auto& t = grid.triangles();
    Vector3 face = glm::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
    EXPECT_GT(face.y, 0);
    // A reach past the edge changes nothing.
    EXPECT_EQ(BuildWaveGrid(64, 100, 0.5f, 150).vertices(), BuildWaveGrid(64, 100, 0.5f).vertices());
}

TEST(WaveGrid, TheDetailReachIsTheLongestMovingWavesFadeEnd) {
    SurfaceWaves waves{};
    EXPECT_EQ(WaveDetailReach(waves), 0.0f);
    waves[0].wavelength = 30;   // flat: it moves nothing
    waves[1] = {{1, 0}, 0.2f, 14, 1, 0};
    waves[2] = {{0, 1}, 0.1f, 5, 1, 0};
    EXPECT_FLOAT_EQ(WaveDetailReach(waves), 14 * kWaveFadeEndWavelengths);
}
