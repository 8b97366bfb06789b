/*
 * Checks the sea's height and normal, its role as the drawn water surface, how the scene's sea is
 * looked up and what a copy keeps. The component's public fields feed Waves(), and HeightAt() adds
 * the sum of those waves to the object's own y. The fields are set after the component is added,
 * and the results must follow them. Main() depends on which sea is enabled in the scene, so each
 * test builds its own scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Light.h"
#include "ocean/OceanSurface.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

TEST(OceanSurface, HeightAtIsTheObjectLevelPlusItsFourWaves) {
    SceneFixture scene;
    GameObject* sea = scene.Create("Ocean");
    sea->transform()->set_position({0, -0.5f, 0});
    auto* ocean = sea->AddComponent<OceanSurface>();
    ocean->waveAmplitude = 0.4f;
    ocean->wavelength = 12;
    SurfaceWaves waves = ocean->Waves();
    ASSERT_EQ(waves.size(), 4u);
    // The first wave carries the set amplitude and wavelength unchanged; the others may be lower
    // but not higher.
    EXPECT_FLOAT_EQ(waves[0].amplitude, 0.4f);
    EXPECT_FLOAT_EQ(waves[0].wavelength, 12.0f);
    float maxRise = 0;
    for (const SurfaceWave& w : waves) {
        EXPECT_NEAR(glm::length(w.direction), 1.0f, 1e-5f);
        EXPECT_LE(w.amplitude, 0.4f);
        // The sum is the height reached if all four crests met at one point, here at most 4 x 0.4
        // = 1.6.
        maxRise += w.amplitude;
    }
    for (float x : {0.0f, 3.0f, -17.5f}) {
        for (float t : {0.0f, 2.5f}) {
            float h = ocean->HeightAt(x, 4.0f, t);
            EXPECT_NEAR(h, -0.5f + WaveHeight(waves.data(), 4, x, 4.0f, t), 1e-5f);
            // Adding 0.5 takes the object's level of -0.5 out again and leaves the rise of the
            // waves alone.
            EXPECT_LE(std::abs(h + 0.5f), maxRise + 1e-5f);
        }
    }
    EXPECT_EQ(OceanSurface::Main(), ocean);
}

TEST(OceanSurface, CalmSeaIsFlatAtTheObjectLevel) {
    SceneFixture scene;
    GameObject* sea = scene.Create("Ocean");
    sea->transform()->set_position({0, 2, 0});
    auto* ocean = sea->AddComponent<OceanSurface>();
    ocean->waveAmplitude = 0;
    EXPECT_FLOAT_EQ(ocean->HeightAt(5, 5, 3), 2.0f);
    // A flat sea has a normal pointing straight up, so its y is the full length of 1.
    EXPECT_NEAR(ocean->NormalAt(5, 5, 3).y, 1.0f, 1e-6f);
}

TEST(OceanSurface, IsDrawnAsAWaterSurfaceWithItsOwnWaves) {
    SceneFixture scene;
    auto* ocean = scene.Create("Ocean")->AddComponent<OceanSurface>();
    ocean->waveAmplitude = 0.5f;
    const WaveSurface* drawn = ocean->GetComponent<WaveSurface>();
    // Asking for the base type must give the ocean component itself, so what is drawn and what
    // HeightAt() reports come from the same waves.
    ASSERT_EQ(drawn, ocean);
    EXPECT_FLOAT_EQ(drawn->Waves()[0].amplitude, 0.5f);
    EXPECT_FLOAT_EQ(drawn->HeightAt(2, 3, 1.5f), ocean->HeightAt(2, 3, 1.5f));
}

TEST(OceanSurface, MainIsNoneWithoutAnEnabledOcean) {
    SceneFixture scene;
    EXPECT_EQ(OceanSurface::Main(), nullptr);
    auto* ocean = scene.Create("Ocean")->AddComponent<OceanSurface>();
    // Disabling the component is enough to hide it from Main(), though its object stays active.
    ocean->set_enabled(false);
    EXPECT_EQ(OceanSurface::Main(), nullptr);
    ocean->set_enabled(true);
    EXPECT_EQ(OceanSurface::Main(), ocean);
}

TEST(OceanSurface, KeepsItsSettingsAndItsLightNeighbourWhenInstantiated) {
    SceneFixture scene;
    GameObject* original = GameObject::Create("Sea and Sun");
    auto* light = original->AddComponent<Light>();
    light->color = {1, 0.5f, 0.25f, 1};
    light->intensity = 1.7f;
    auto* ocean = original->AddComponent<OceanSurface>();
    ocean->waveAmplitude = 0.6f;
    ocean->wavelength = 30;
    ocean->windDirection = 120;

    GameObject* copy = Instantiate(original);
    auto* copiedLight = copy->GetComponent<Light>();
    auto* copiedOcean = copy->GetComponent<OceanSurface>();
    ASSERT_NE(copiedLight, nullptr);
    ASSERT_NE(copiedOcean, nullptr);
    EXPECT_EQ(copiedLight->color, light->color);
    EXPECT_FLOAT_EQ(copiedLight->intensity, 1.7f);
    // Equal heights cover the copied amplitude and wavelength together, as neither is compared on
    // its own.
    EXPECT_FLOAT_EQ(copiedOcean->HeightAt(3, 4, 5), ocean->HeightAt(3, 4, 5));
    EXPECT_FLOAT_EQ(copiedOcean->windDirection, 120.0f);
}
