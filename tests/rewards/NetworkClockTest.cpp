/*
 * Checks TimeManager, which keeps the time of day in seconds from a web server's date or, failing
 * that, the device clock, along with the TimeConverter helpers. A case stores the server address,
 * fetches the instance, steps a frame so that the first query starts, and pumps until it has
 * ended. Many then set currentTime to a value the server would not give, so that a changed value
 * proves a new answer.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "rewards/TimeConverter.h"
#include "rewards/TimeManager.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/support/LocalWebServer.h"

using engine::LogCapture;
using engine::PlayerPrefs;
using testing_support::LocalWebServer;
using testing_support::RewardsFixture;

namespace {

// 43200 + 2040 + 56 = 45296 seconds.
constexpr int kDeviceTimeOfDay = 12 * 3600 + 34 * 60 + 56;  // RewardsFixture::kDeviceNow in UTC

class NetworkClock : public ::testing::Test {
protected:
    RewardsFixture scene;

    // Returns with the first query started but usually not yet answered. The address has to be
    // stored before the clock starts, as that query uses it.
    TimeManager* StartClock(const std::string& url) {
        PlayerPrefs::SetString("TimeServerUrl", url);
        TimeManager* clock = TimeManager::Instance();
        scene.StepFrames(1);
        return clock;
    }
    // True once the query has ended and a time was set. The device-clock fallback sets timeUpdated
    // too, so callers check the value to know where it came from.
    bool Answered(TimeManager* clock) {
        return scene.PumpUntil([clock] { return !clock->QueryRunning(); }) && clock->timeUpdated;
    }
};

}  // namespace

TEST(TimeConverterRules, TextAndSecondsConvertBothWays) {
    EXPECT_EQ(TimeConverter::IntToTime(9), "09");
    EXPECT_EQ(TimeConverter::IntToTime(10), "10");
    // Hours do not wrap at 24: 90061 is 25 * 3600 + 61.
    EXPECT_EQ(TimeConverter::IntToStringTime(90061), "25:01:01");
    EXPECT_EQ(TimeConverter::TimeToSeconds("00:29:30"), 1770);
    // A missing time, as an empty text or -1, gives -1. Otherwise the result is the first minus
    // the second and may be negative, as 5 - 10 shows.
    EXPECT_EQ(TimeConverter::DeltaTime("", "00:00:01"), -1);
    EXPECT_EQ(TimeConverter::DeltaTime(-1, 5), -1);
    EXPECT_EQ(TimeConverter::DeltaTime(5, 10), -5);
}

TEST(NetworkClockZones, TheDateHeaderIsTakenAsUniversalTimeAndShownAsTheDevicesTimeOfDay) {
    struct Case {
        const char* zone;
        // POSIX zone texts count westward, so "CET-1" lies one hour ahead of universal time and
        // "<-05>5" five hours behind. 86370 + 3600 wraps past 86400 to 3570, and 86370 - 18000
        // gives 68370.
        int expected;
    };
    // 23:59:30 universal time: one hour ahead it is 00:59:30, half an hour ahead 00:29:30.
    const Case cases[] = {{"UTC0", 86370}, {"CET-1", 3570}, {"<+0030>-0:30", 1770}, {"<-05>5", 68370}};
    for (const Case& c : cases) {
        RewardsFixture scene;
        // Set after the fixture, whose constructor switches to UTC; tzset makes the C library take
        // up the change.
        setenv("TZ", c.zone, 1);
        tzset();
        LocalWebServer server("Mon, 01 Jan 2024 23:59:30 GMT");
        PlayerPrefs::SetString("TimeServerUrl", server.Url());
        TimeManager* clock = TimeManager::Instance();
        scene.StepFrames(1);
        ASSERT_TRUE(scene.PumpUntil([clock] { return !clock->QueryRunning(); })) << c.zone;
        EXPECT_EQ(clock->currentTime, c.expected) << c.zone;
    }
}

TEST_F(NetworkClock, NoAnswerWithinTenSecondsUsesTheDeviceClockAndIgnoresTheLateAnswer) {
    LocalWebServer server("Mon, 01 Jan 2024 01:00:00 GMT", LocalWebServer::Speed::Slow);
    TimeManager* clock = StartClock(server.Url());
    scene.StepSeconds(9.9);
    EXPECT_TRUE(clock->QueryRunning());
    EXPECT_FALSE(clock->timeUpdated);
    // Single frames carry the clock over the ten-second limit and stop as soon as the query ends,
    // before the time can move on and spoil the exact comparison below.
    for (int i = 0; i < 60 && clock->QueryRunning(); ++i) scene.StepFrames(1);
    EXPECT_FALSE(clock->QueryRunning());
    EXPECT_EQ(clock->currentTime, kDeviceTimeOfDay);
    server.Release();
    int waited = 0;
    // The condition counts its own calls, so this runs 300 short frames, in which the released
    // answer can arrive.
    scene.PumpUntil([&waited] { return ++waited > 300; });
    // The clock has moved on a little, hence "at least"; the late answer would read 3600, far
    // below 45296.
    EXPECT_GE(clock->currentTime, kDeviceTimeOfDay) << "the late 01:00:00 answer must not win";
}

TEST(NetworkClockFallback, AMalformedDateAndAnUnreachableServerFallBackToTheDeviceClockWithALogLine) {
    struct Case {
        const char* date;
        bool reachable;
        const char* line;
    };
    const Case cases[] = {
        {"yesterday at noon", true, "does not parse"},
        {"Mon, 1 Jan 2024 23:59:30 GMT", true, "does not parse"},
        {"Mon, 01 Jan 2024 23:59:30 UTC", true, "does not parse"},
        {"", false, "cannot be reached"},
    };
    for (const Case& c : cases) {
        RewardsFixture fresh;
        LogCapture log;
        // Declared outside the branch so that the server lives until the query is done; the
        // unreachable row has none.
        std::unique_ptr<LocalWebServer> server;
        std::string url = LocalWebServer::UnreachableUrl();
        if (c.reachable) {
            server = std::make_unique<LocalWebServer>(c.date);
            url = server->Url();
        }
        PlayerPrefs::SetString("TimeServerUrl", url);
        TimeManager* clock = TimeManager::Instance();
        fresh.StepFrames(1);
        ASSERT_TRUE(fresh.PumpUntil([clock] { return !clock->QueryRunning(); })) << c.date;
        // A fallback counts as an update too, so code waiting for a time is not held up by a
        // failed query.
        EXPECT_TRUE(clock->timeUpdated) << c.date;
        EXPECT_EQ(clock->currentTime, kDeviceTimeOfDay) << c.date;
        EXPECT_TRUE(log.Contains(c.line)) << c.date;
    }
}

TEST_F(NetworkClock, AQueryAskedForWhileOneRunsRestartsItAndLaterQueriesStillStart) {
    LocalWebServer server("Mon, 01 Jan 2024 08:00:00 GMT");
    TimeManager* clock = StartClock(server.Url());
    ASSERT_TRUE(clock->QueryRunning());
    clock->GetCurrentTime();  // while the first query runs
    ASSERT_TRUE(Answered(clock));
    EXPECT_EQ(clock->currentTime, 8 * 3600);

    // A marker: only a fresh answer can bring back 28800.
    clock->currentTime = 5;
    clock->GetCurrentTime();
    EXPECT_TRUE(clock->QueryRunning());
    ASSERT_TRUE(Answered(clock)) << "a stopped query must not block the ones after it";
    EXPECT_EQ(clock->currentTime, 8 * 3600);
}

TEST_F(NetworkClock, ResumingAndTheDayChangingAskTheServerAgain) {
    LocalWebServer server("Tue, 02 Jan 2024 00:00:05 GMT");
    TimeManager* clock = StartClock(server.Url());
    ASSERT_TRUE(Answered(clock));
    // Later checks count requests from here, so it does not matter how many the start needed.
    const int asked = server.hits;

    clock->currentTime = 100;
    clock->OnApplicationPause(true);
    // Pausing leaves no query running; the resume below starts one.
    EXPECT_FALSE(clock->QueryRunning());
    clock->OnApplicationPause(false);
    ASSERT_TRUE(Answered(clock));
    EXPECT_EQ(clock->currentTime, 5);
    EXPECT_EQ(server.hits, asked + 1);

    // One second on, the clock reads 86398 and asks nothing; the next second takes it past that
    // limit and starts a query.
    clock->currentTime = 86397;
    scene.StepSeconds(1.0);
    EXPECT_FALSE(clock->QueryRunning()) << "86398 is still today";
    scene.StepSeconds(1.0);
    EXPECT_TRUE(clock->QueryRunning()) << "past 86398 the day has changed";
    ASSERT_TRUE(Answered(clock));
    EXPECT_EQ(clock->currentTime, 5);
}

// On the desktop the window's focus stands for the phone's pause: coming back asks again.
TEST_F(NetworkClock, TheWindowComingBackIntoFocusAsksTheServerAgain) {
    LocalWebServer server("Tue, 02 Jan 2024 00:00:05 GMT");
    TimeManager* clock = StartClock(server.Url());
    ASSERT_TRUE(Answered(clock));
    const int asked = server.hits;
    engine::Application::set_isFocused(false);
    scene.StepSeconds(2.0);
    EXPECT_EQ(server.hits, asked) << "going away asks nothing";
    // Set after the time away and before focus returns, so the 5 below must come from the new
    // request.
    clock->currentTime = 100;
    engine::Application::set_isFocused(true);
    scene.StepSeconds(1.0);
    ASSERT_TRUE(Answered(clock));
    EXPECT_EQ(server.hits, asked + 1);
    EXPECT_EQ(clock->currentTime, 5);
}

TEST_F(NetworkClock, TheLastRewardTimeIsMinusOneUntilStoredAndSurvivesARestart) {
    TimeManager* clock = StartClock(LocalWebServer::UnreachableUrl());
    EXPECT_EQ(clock->lastTime, -1);
    clock->currentTime = 4321;
    clock->UpdateLastTime();
    // Drops the values held in memory, so the read below shows what UpdateLastTime wrote to the
    // file.
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("LastTime", -1), 4321);
}
