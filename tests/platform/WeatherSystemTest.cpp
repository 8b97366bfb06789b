/*
 * Checks a clock component that turns scene time into game hours, minutes and days. Each test puts
 * one WeatherSystem into a fresh scene, sets its rate and time, steps the scene and reads the
 * counters. The start values and SetTime both place the clock, but SetTime does not alter the
 * start.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/weather/WeatherSystem.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
// The rate is in scene seconds per game hour, so a smaller number makes a faster clock. The scene
// owns the returned component.
WeatherSystem* MakeClock(SceneFixture& scene, float secondsPerHour = 60.0f) {
    auto* weather = scene.Create("Weather")->AddComponent<WeatherSystem>();
    weather->secondsPerHour = secondsPerHour;
    return weather;
}
}  // namespace

TEST(WeatherSystemTest, TheClockRunsFromItsStartAtTheDesignersRate) {
    SceneFixture scene;
    WeatherSystem* weather = MakeClock(scene);   // one game minute per second
    weather->set_startHour(7.0f);
    weather->set_startMinute(15);
    EXPECT_EQ(weather->hourCounter(), 7);
    EXPECT_EQ(weather->minuteCounter(), 15);

    // At this rate 90.5 seconds are 90.5 game minutes, from 7:15 to 8:45 and a half. The half
    // keeps rounding in the summed frame times away from the minute's edge.
    scene.StepSeconds(90.5);
    EXPECT_EQ(weather->hourCounter(), 8);
    EXPECT_EQ(weather->minuteCounter(), 45);
}

TEST(WeatherSystemTest, StartValuesAndSetTimeWrapIntoADay) {
    struct Case { float startHour; int startMinute; int hour, minute; };
    // A fraction of the hour carries over, as 7:30 plus 45 minutes gives 8:15. The minute value
    // itself wraps without touching the hour: 61 becomes 1 and -1 becomes 59.
    const Case cases[] = {{7.0f, 0, 7, 0},    {7.5f, 0, 7, 30},   {7.5f, 45, 8, 15}, {23.0f, 59, 23, 59},
                          {25.0f, 0, 1, 0},   {-1.0f, 0, 23, 0},  {12.0f, 61, 12, 1}, {0.0f, -1, 0, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startHour) + ":" + std::to_string(c.startMinute));
        SceneFixture scene;
        WeatherSystem* weather = MakeClock(scene);
        // The minute goes in before the hour here and after it in the test above; either order
        // must work.
        weather->set_startMinute(c.startMinute);
        weather->set_startHour(c.startHour);
        EXPECT_EQ(weather->hourCounter(), c.hour);
        EXPECT_EQ(weather->minuteCounter(), c.minute);
    }
    SceneFixture scene;
    WeatherSystem* weather = MakeClock(scene);
    weather->SetTime(26, -5);
    EXPECT_EQ(weather->hourCounter(), 2);
    EXPECT_EQ(weather->minuteCounter(), 55);
    EXPECT_FLOAT_EQ(weather->startHour(), 7.0f);   // SetTime leaves the start alone
}

TEST(WeatherSystemTest, EachMidnightCountsADay) {
    SceneFixture scene;
    WeatherSystem* weather = MakeClock(scene, 1.0f);   // a game day in 24 seconds
    weather->set_daysPlayed(3);
    weather->SetTime(23, 59);
    // Half a second is 30 game minutes here, so 23:59 becomes 0:29. The 48 seconds below are two
    // full days and pass two more midnights.
    scene.StepSeconds(0.5);
    EXPECT_EQ(weather->daysPlayed(), 4);
    EXPECT_EQ(weather->hourCounter(), 0);
    scene.StepSeconds(48.0);
    EXPECT_EQ(weather->daysPlayed(), 6);
}

TEST(WeatherSystemTest, TheClockStopsWithGameTimeAndWithoutARate) {
    SceneFixture scene;
    WeatherSystem* weather = MakeClock(scene);
    weather->SetTime(10, 0);
    Time::set_timeScale(0.0f);
    scene.StepSeconds(120.0);
    Time::set_timeScale(1.0f);
    EXPECT_EQ(weather->hourCounter(), 10);
    EXPECT_EQ(weather->minuteCounter(), 0);

    // A rate of zero means a stopped clock, not a division by zero.
    weather->secondsPerHour = 0.0f;
    scene.StepSeconds(120.0);
    EXPECT_EQ(weather->minuteCounter(), 0);
}

TEST(WeatherSystemTest, InstanceFindsTheLiveSystemAndForgetsADestroyedOne) {
    SceneFixture scene;
    EXPECT_EQ(WeatherSystem::Instance(), nullptr);
    WeatherSystem* weather = MakeClock(scene);
    EXPECT_EQ(WeatherSystem::Instance(), weather);
    Destroy(weather->gameObject());
    scene.StepFrames(1);
    EXPECT_EQ(WeatherSystem::Instance(), nullptr);
}
