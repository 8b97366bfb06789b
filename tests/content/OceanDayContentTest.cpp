// The real ocean scene through a day: its clock starts where a new game starts, the sky, the fog,
// the ambient light and the sun follow it from day to night, and the ambience is told the hour of
// the saved player record.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "framework/audio/AmbienceLoader.h"
#include "persistence/FileManager.h"
#include "platform/weather/DayNightCycle.h"
#include "platform/weather/WeatherSystem.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

float Brightness(const Vector4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

struct Look {
    float sky, horizon, fog, ambient, light, lightDown;
};

struct OceanDay : ::testing::Test {
    testing_support::SceneFixture scene;
    WeatherSystem* weather = nullptr;

    void SetUp() override {
        AmbienceLoader::ResetSources();
        FileManager::Clear();
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
        scene.StepFrames(2);
        weather = WeatherSystem::Instance();
        ASSERT_NE(weather, nullptr);
    }
    void TearDown() override {
        AmbienceLoader::ResetSources();
        FileManager::Clear();
    }

    Look At(int hour) {
        weather->SetTime(hour, 0);
        scene.StepFrames(1);
        Light* sun = Light::Sun();
        EXPECT_NE(sun, nullptr);
        if (!sun) return {};
        return {Brightness(RenderSettings::skyColor()), Brightness(RenderSettings::horizonColor()),
                Brightness(RenderSettings::fogColor()), Brightness(RenderSettings::ambientLight()),
                Brightness(sun->color) * sun->intensity, -sun->direction().y};
    }
};

}  // namespace

TEST_F(OceanDay, TheClockStartsAtSevenOnTheFirstDayAndRunsWithGameTime) {
    EXPECT_EQ(weather->hourCounter(), 7);
    EXPECT_EQ(weather->daysPlayed(), 0);
    ASSERT_NE(weather->GetComponent<DayNightCycle>(), nullptr);
    double before = weather->timeOfDay();
    scene.StepSeconds(weather->secondsPerHour);
    EXPECT_NEAR(weather->timeOfDay() - before, 1.0, 0.05);
}

TEST_F(OceanDay, NoonIsBrightAndMidnightIsDarkButTheMoonStillLightsTheRaftFromAbove) {
    Look noon = At(12), dusk = At(19), midnight = At(0);
    EXPECT_GT(noon.sky, dusk.sky);
    EXPECT_GT(dusk.sky, midnight.sky);
    EXPECT_GT(noon.fog, 2 * midnight.fog);
    EXPECT_GT(noon.horizon, 2 * midnight.horizon);
    EXPECT_GT(noon.ambient, midnight.ambient);
    EXPECT_GT(noon.light, 2 * midnight.light);
    EXPECT_GT(noon.lightDown, 0.8f);
    EXPECT_GT(midnight.lightDown, 0.5f);
    // Dark, not black: the deck and the water must still be seen.
    EXPECT_GT(midnight.ambient + midnight.light, 0.3f);
}

TEST_F(OceanDay, TheAmbienceIsToldTheHourOfTheSavedRecord) {
    ASSERT_TRUE(AmbienceLoader::hourSource) << "the scene leaves the ambience's hour unset";
    // The scene started a new game, whose record says 7:00.
    EXPECT_EQ(AmbienceLoader::hourSource(), std::optional<int>(7));

    PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    stats.time = {22, 30};
    ASSERT_TRUE(FileManager::SavePlayerStats(stats));
    EXPECT_EQ(AmbienceLoader::hourSource(), std::optional<int>(22));
}
