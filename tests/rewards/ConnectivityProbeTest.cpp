/*
 * Checks how InternetConnection answers from a cached web probe and when it starts a new one.
 * TestConnection returns at once, so a case asks, pumps frames until the probe has ended and asks
 * again. The age of the cache is chosen by setting the clock's time of day, not by waiting.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "rewards/InternetConnection.h"
#include "rewards/TimeManager.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/support/LocalWebServer.h"

using engine::PlayerPrefs;
using testing_support::LocalWebServer;
using testing_support::RewardsFixture;

namespace {

// The scene member is built before the constructor body runs, so the fixture empties the
// preferences first and the two addresses stored here remain.
struct ProbeScene {
    RewardsFixture scene;
    TimeManager* clock = nullptr;

    explicit ProbeScene(const std::string& probeUrl) {
        PlayerPrefs::SetString("TimeServerUrl", LocalWebServer::UnreachableUrl());
        PlayerPrefs::SetString("ProbeUrl", probeUrl);
        clock = TimeManager::Instance();
        scene.StepFrames(1);
        // The clock's own first query must be over, or its answer could later overwrite the time
        // that At() sets.
        scene.PumpUntil([this] { return !clock->QueryRunning(); });
    }
    InternetStatus At(int timeOfDay) {
        clock->currentTime = timeOfDay;
        return InternetConnection::TestConnection();
    }
    bool ProbeEnded() {
        return scene.PumpUntil([] { return !InternetConnection::probeRunning(); });
    }
};

}  // namespace

TEST(ConnectivityProbe, TheAnswerIsCachedForElevenSecondsOfTheTimeOfDay) {
    LocalWebServer server;
    ProbeScene s(server.Url());
    EXPECT_EQ(s.At(1000), InternetStatus::Connecting);
    // The fixture has reset the connection state, so the last answer is still NotConnected.
    EXPECT_EQ(s.At(1000), InternetStatus::NotConnected) << "while the probe runs, the last answer";
    ASSERT_TRUE(s.ProbeEnded());
    EXPECT_EQ(server.hits, 1);
    EXPECT_EQ(s.At(1005), InternetStatus::Connected);
    EXPECT_EQ(s.At(1010), InternetStatus::Connected);
    EXPECT_EQ(server.hits, 1) << "five and ten seconds later the cache answers";
    // Asked at 1000, the answer serves at ages 5 and 10; at 1011 the age is 11 and a second
    // request goes out.
    EXPECT_EQ(s.At(1011), InternetStatus::Connecting);
    ASSERT_TRUE(s.ProbeEnded());
    EXPECT_EQ(server.hits, 2);
    // Here 5 - 1011 is negative. A bare "younger than eleven seconds" comparison would take that
    // for a fresh answer.
    EXPECT_EQ(s.At(5), InternetStatus::Connecting) << "midnight passed: the cache is not used";
}

TEST(ConnectivityProbe, AnErrorStatusOrAnUnreachableSiteReadsAsNotConnected) {
    // This server is reachable but answers with status 500, so reaching a site is not enough to
    // count as connected.
    LocalWebServer failing("", LocalWebServer::Speed::Prompt, 500);
    for (const std::string& url : {failing.Url(), LocalWebServer::UnreachableUrl()}) {
        ProbeScene s(url);
        EXPECT_EQ(s.At(2000), InternetStatus::Connecting) << url;
        ASSERT_TRUE(s.ProbeEnded()) << url;
        EXPECT_EQ(s.At(2001), InternetStatus::NotConnected) << url;
        EXPECT_FALSE(InternetConnection::isConnected()) << url;
    }
}
