/*
 * Checks analytics reporting, to the log, a file and a web address, and the rating prompt with its
 * online check. Where a preference holds an address, the case stores it before adding the
 * component that uses it, then steps frames so that start-up code runs. Real requests go to a
 * LocalWebServer, so a case that needs their answer pumps frames until it arrives instead of
 * stepping a fixed time.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/RateUs.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/support/LocalWebServer.h"

using namespace engine;
using testing_support::LocalWebServer;
using testing_support::RewardsFixture;

TEST(Analytics, EventsGoToTheLogAndAsJsonLinesToTheDataFolder) {
    RewardsFixture scene;
    const auto file = PersistentDataPath() / AnalyticsManager::kFileName;
    // The two lines read back below must come from this case, so a file left by an earlier run has
    // to go first.
    std::filesystem::remove(file);
    LogCapture log;
    scene.Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    // The component reports GameStart while starting, so this frame must pass before Report is
    // called, or the order of the two lines would change.
    scene.StepFrames(1);
    AnalyticsManager::Report("ShowAds", "Reward - Boost");
    EXPECT_TRUE(log.Contains("Analytics: GameStart"));
    EXPECT_TRUE(log.Contains("Analytics: ShowAds Reward - Boost"));
    std::ifstream in(file);
    std::string first, second;
    ASSERT_TRUE(std::getline(in, first) && std::getline(in, second));
    EXPECT_EQ(nlohmann::json::parse(first).at("event"), "GameStart");
    // An event without a parameter leaves the key out altogether; it is not written as an empty
    // string.
    EXPECT_FALSE(nlohmann::json::parse(first).contains("parameter"));
    EXPECT_EQ(nlohmann::json::parse(second).at("parameter"), "Reward - Boost");
}

TEST(Analytics, TheWebReporterIsOffByDefaultAndSendsStartThenEveryFiveSeconds) {
    RewardsFixture scene;
    // The fixture has emptied the preferences, so no address is stored yet and the result is an
    // empty text.
    EXPECT_EQ(WebAnalytics::EventAddress("start", 0), "");
    LocalWebServer server;
    PlayerPrefs::SetString("AnalyticsUrl", server.Url("/events"));
    EXPECT_EQ(WebAnalytics::EventAddress("a b", 3), server.Url("/events") + "?event=a%20b&count=3");
    auto* web = scene.Create("WebAnalytics")->AddComponent<WebAnalytics>();
    scene.StepFrames(1);
    EXPECT_EQ(web->sent, 1);
    // The start event has already been counted. At 4.9 seconds the next is not yet due; the
    // further 0.2 makes 5.1 and passes the five-second mark.
    scene.StepSeconds(4.9);
    EXPECT_EQ(web->sent, 1);
    scene.StepSeconds(0.2);
    EXPECT_EQ(web->sent, 2);
    // The sent count rises on the game's side at once, while the requests reach the server later,
    // hence the pumping.
    EXPECT_TRUE(scene.PumpUntil([&server] { return server.hits >= 2; }));
}

TEST(RatingPrompt, OnlyAnswersFrom200To298CountAndTheirBodyIsCutTo80Characters) {
    const std::string longBody(200, 'x');
    EXPECT_EQ(RateUs::BodyStart(200, longBody, true), std::string(80, 'x'));
    // 298 is the last status whose body counts; 299 gives an empty text, and so does a 200 when
    // the last argument is false.
    EXPECT_EQ(RateUs::BodyStart(298, "ok", true), "ok");
    EXPECT_EQ(RateUs::BodyStart(299, "ok", true), "");
    EXPECT_EQ(RateUs::BodyStart(404, "ok", true), "");
    EXPECT_EQ(RateUs::BodyStart(200, "ok", false), "");
}

TEST(RatingPrompt, TheWindowComesAtTheSixthCallWhileOnlineAndNeverOffline) {
    for (const bool online : {true, false}) {
        RewardsFixture scene;
        LocalWebServer server;
        PlayerPrefs::SetString("RateUsCheckUrl", online ? server.Url() : LocalWebServer::UnreachableUrl());
        LogCapture log;
        GameObject* window = scene.Create("RateUsWindow");
        // Hidden beforehand, so an active window can only be the work of the sixth call.
        window->SetActive(false);
        auto* rate = scene.Create("RateUs")->AddComponent<RateUs>();
        rate->_rateUsWindow = window;
        scene.StepFrames(1);
        // The shared beginning "Connection " matches the log line of either outcome. The calls
        // below depend on the answer, so it must be in before they start.
        ASSERT_TRUE(scene.PumpUntil([&log] { return log.Contains("Connection "); }));
        EXPECT_EQ(rate->_internet, online);
        for (int call = 1; call <= 5; ++call) rate->ShowRateUsWindow();
        EXPECT_FALSE(window->activeSelf());
        rate->ShowRateUsWindow();
        EXPECT_EQ(window->activeSelf(), online);
        // Six calls online end at 5, which fits a count that begins at -1; offline it stands at -1
        // after the same six calls.
        EXPECT_EQ(rate->_count, online ? 5 : -1);
    }
}

TEST(RatingPrompt, YesOpensTheStorePageNamedBySettingsThroughTheUrlOpener) {
    RewardsFixture scene;
    std::string opened;
    // The opener is process-wide and holds a reference to the local text, so it is taken out again
    // before the case ends.
    Application::SetUrlOpener([&opened](const std::string& url) { opened = url; });
    // The identifier outlives the case too, so the old value is kept here and put back before the
    // check.
    const std::string identifier = Application::identifier();
    Application::set_identifier("org.example.raft");
    PlayerPrefs::SetString("StoreHost", "https://store.test");
    PlayerPrefs::SetString("RateUsCheckUrl", LocalWebServer::UnreachableUrl());
    auto* rate = scene.Create("RateUs")->AddComponent<RateUs>();
    rate->Yes();
    Application::SetUrlOpener(nullptr);
    Application::set_identifier(identifier);
    EXPECT_EQ(opened, "https://store.test/store/apps/details?id=org.example.raft");
}
