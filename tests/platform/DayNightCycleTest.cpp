// The look of the day: colours blended from a table of hours that wraps round midnight, a sun
// and a moon on their arcs, and a scene whose sky, fog, ambient light and light follow the clock.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "platform/weather/DayNightCycle.h"
#include "platform/weather/WeatherSystem.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
// A key whose sky red channel and light intensity both carry `value`, so a blend is easy to read.
SkyKey Key(float hour, float value) {
    SkyKey k;
    k.hour = hour;
    k.sky = {value, 0, 0, 1};
    k.intensity = value;
    return k;
}

// Given out of order: the cycle sorts its table.
DayNightCycle ThreeKeyDay() {
    DayNightCycle cycle;
    cycle.keys = {Key(22, 0.5f), Key(6, 0.0f), Key(12, 1.0f)};
    cycle.sunriseHour = 6;
    cycle.sunsetHour = 18;
    cycle.noonElevation = 60;
    cycle.moonElevation = 40;
    return cycle;
}
}  // namespace

TEST(DayNightCycleTest, BlendsTheTableInAStraightLineAndWrapsRoundMidnight) {
    struct Case { double hour; float value; };
    const Case cases[] = {
        {6, 0.0f},    {9, 0.5f},     {12, 1.0f},  {17, 0.75f},  {22, 0.5f},
        // From 22:00 to 6:00 is one blend of eight hours across midnight.
        {0, 0.375f},  {5, 0.0625f},  {23.5, 0.40625f},
        // Hours outside the day wrap into it.
        {30, 0.0f},   {-2, 0.5f},    {24, 0.375f},
    };
    DayNightCycle cycle = ThreeKeyDay();
    for (const Case& c : cases) {
        SCOPED_TRACE("at hour " + std::to_string(c.hour));
        SkyLook look = cycle.Sample(c.hour);
        EXPECT_NEAR(look.colours.sky.r, c.value, 1e-5f);
        EXPECT_NEAR(look.colours.intensity, c.value, 1e-5f);
    }
}

TEST(DayNightCycleTest, OneKeyHoldsAllDayAndNoKeysGiveTheDefaultLook) {
    DayNightCycle cycle;
    for (double hour : {0.0, 7.25, 13.0, 23.99}) {
        SCOPED_TRACE("at hour " + std::to_string(hour));
        EXPECT_EQ(cycle.Sample(hour).colours.sky, SkyKey{}.sky);
        cycle.keys = {Key(9, 0.3f)};
        EXPECT_NEAR(cycle.Sample(hour).colours.sky.r, 0.3f, 1e-6f);
        cycle.keys.clear();
    }
}

TEST(DayNightCycleTest, TheSunRisesEastStandsSouthAtNoonAndSetsWestAndTheMoonHasTheNight) {
    // Left-handed: east is +x, south is -z. The light travels away from the body that gives it.
    struct Case { double hour; bool sunUp; float elevation; Vector3 bodyTowards; };
    const float e60 = 60.0f, e40 = 40.0f;
    const Case cases[] = {
        {6.0, true, 0.0f, {1, 0, 0}},
        {12.0, true, e60, {0, std::sin(e60 * Mathf::Deg2Rad), -std::cos(e60 * Mathf::Deg2Rad)}},
        {17.999, true, 0.0f, {-1, 0, 0}},
        // The moon rises in the east as the sun sets and stands south at the middle of the night.
        {18.001, false, 0.0f, {1, 0, 0}},
        {0.0, false, e40, {0, std::sin(e40 * Mathf::Deg2Rad), -std::cos(e40 * Mathf::Deg2Rad)}},
        {5.999, false, 0.0f, {-1, 0, 0}},
    };
    DayNightCycle cycle = ThreeKeyDay();
    for (const Case& c : cases) {
        SCOPED_TRACE("at hour " + std::to_string(c.hour));
        SkyLook look = cycle.Sample(c.hour);
        EXPECT_EQ(look.sunUp, c.sunUp);
        EXPECT_NEAR(look.elevation, c.elevation, 0.1f);
        EXPECT_NEAR(glm::length(look.lightDirection), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(-look.lightDirection, c.bodyTowards), 0.0f, 2e-3f);
    }
    // The sun climbs all morning and sinks all afternoon.
    float last = -1.0f;
    for (double hour = 6.5; hour <= 12.0; hour += 0.5) {
        float elevation = cycle.Sample(hour).elevation;
        EXPECT_GT(elevation, last) << "at hour " << hour;
        EXPECT_NEAR(elevation, cycle.Sample(24.0 - hour).elevation, 1e-3f) << "afternoon mirror of " << hour;
        last = elevation;
    }
}

TEST(DayNightCycleTest, TheSunAndMoonPathsTurnWithThePathYaw) {
    DayNightCycle cycle = ThreeKeyDay();
    cycle.pathYaw = 90;   // "south" turns from -z to -x
    SkyLook noon = cycle.Sample(12);
    EXPECT_LT(-noon.lightDirection.x, -0.4f);
    EXPECT_NEAR(noon.lightDirection.z, 0.0f, 1e-4f);
}

namespace {
struct LookScene {
    SceneFixture scene;
    WeatherSystem* weather = nullptr;
    DayNightCycle* cycle = nullptr;
    Light* light = nullptr;

    explicit LookScene(bool withClock = true) {
        RenderSettings::ResetToDefaults();
        light = scene.Create("Sun")->AddComponent<Light>();
        GameObject* object = scene.Create("Weather");
        if (withClock) AddClock(object);
        cycle = object->AddComponent<DayNightCycle>();
        DayNightCycle table = ThreeKeyDay();
        cycle->keys = table.keys;
        cycle->sunriseHour = table.sunriseHour;
        cycle->sunsetHour = table.sunsetHour;
        cycle->noonElevation = table.noonElevation;
        cycle->moonElevation = table.moonElevation;
        cycle->sun = light;
    }
    ~LookScene() { RenderSettings::ResetToDefaults(); }
    void AddClock(GameObject* object) {
        weather = object->AddComponent<WeatherSystem>();
        weather->secondsPerHour = 1.0f;   // a game day in 24 seconds
    }
    void ExpectLookOf(double hour) {
        SkyLook look = cycle->Sample(hour);
        EXPECT_EQ(RenderSettings::skyColor(), look.colours.sky);
        EXPECT_EQ(RenderSettings::horizonColor(), look.colours.horizon);
        EXPECT_EQ(RenderSettings::fogColor(), look.colours.fog);
        EXPECT_EQ(RenderSettings::ambientLight(), look.colours.ambient);
        EXPECT_FLOAT_EQ(light->intensity, look.colours.intensity);
        EXPECT_NEAR(glm::distance(light->direction(), look.lightDirection), 0.0f, 1e-3f);
    }
};
}  // namespace

TEST(DayNightCycleTest, TheSceneTakesTheLookOfTheClockEachFrame) {
    LookScene s;
    s.weather->SetTime(12, 0);
    s.scene.StepFrames(1);
    {
        SCOPED_TRACE("noon, set on the clock");
        s.ExpectLookOf(s.weather->timeOfDay());
        EXPECT_LT(s.light->direction().y, -0.8f);   // high sun: the light comes down steeply
    }
    // Six game hours later, on the clock's own run.
    s.scene.StepSeconds(6.0);
    {
        SCOPED_TRACE("evening, after the clock ran");
        EXPECT_EQ(s.weather->hourCounter(), 18);
        s.ExpectLookOf(s.weather->timeOfDay());
    }
    s.weather->SetTime(0, 0);
    s.scene.StepFrames(1);
    {
        SCOPED_TRACE("midnight");
        s.ExpectLookOf(s.weather->timeOfDay());
        EXPECT_LT(s.light->direction().y, -0.5f);   // the moon is up and lights from above
    }
}

TEST(DayNightCycleTest, WithoutAClockTheSceneKeepsItsLookUntilOneComes) {
    LookScene s(false);
    RenderSettings::set_skyColor({0.1f, 0.2f, 0.3f, 1});
    s.light->intensity = 0.7f;
    s.scene.StepFrames(3);
    EXPECT_EQ(RenderSettings::skyColor(), Vector4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(s.light->intensity, 0.7f);

    s.AddClock(s.scene.Create("Late Clock"));
    s.weather->secondsPerHour = 0.0f;   // stopped, so the look to expect stays put
    s.weather->SetTime(12, 0);
    s.scene.StepSeconds(1.1);
    s.ExpectLookOf(12.0);
}
