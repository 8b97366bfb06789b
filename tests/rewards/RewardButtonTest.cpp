/*
 * Checks the reward button: its ten-minute cooldown, the conditions that enable it, and what a
 * reward stores. The cooldown compares the clock's lastTime and currentTime, both times of day in
 * seconds, so cases set them directly instead of waiting. The button and timer are refreshed as
 * game time passes, which is why some checks first step about a second.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "rewards/RewardButtonScript.h"
#include "rewards/TimeManager.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/support/LocalWebServer.h"

using namespace engine;
using testing_support::LocalWebServer;
using testing_support::RewardsFixture;

namespace {

struct ButtonScene {
    RewardsFixture scene;
    RewardButtonScript* reward = nullptr;
    Button* button = nullptr;
    Text* timer = nullptr;
    Text* shells = nullptr;
    TimeManager* clock = nullptr;

    ButtonScene() {
        // Neither address can be reached: the clock falls back to the device time and probes end
        // without a connection, so a case that needs one sets the flag itself.
        PlayerPrefs::SetString("TimeServerUrl", LocalWebServer::UnreachableUrl());
        PlayerPrefs::SetString("ProbeUrl", LocalWebServer::UnreachableUrl());
        GameObject* go = scene.Create("ShellsButton");
        button = go->AddComponent<Button>();
        timer = scene.Create("Timer")->AddComponent<Text>();
        shells = scene.Create("Shells")->AddComponent<Text>();
        reward = go->AddComponent<RewardButtonScript>();
        reward->timerText = timer;
        reward->textShells = shells;
        scene.StepFrames(1);
        // Read only after the first frame, since nothing in this constructor creates the clock
        // itself.
        clock = TimeManager::instance.get();
        // The clock's own start-up query falls back to the device clock; the cases set the time.
        scene.PumpUntil([this] { return clock && !clock->QueryRunning(); });
    }
};

}  // namespace

TEST(RewardCooldown, ReadinessAndTheCountdownFollowTheTimeOfDay) {
    struct Case {
        const char* what;
        // The cooldown is 600 seconds. At 1051 after a reward at 1000, 549 remain, shown as 9:09
        // with padded seconds and unpadded minutes. A lastTime of -1, or a current time below
        // lastTime, counts as ready.
        int lastTime, currentTime;
        bool ready;
        const char* text;
    };
    const Case cases[] = {
        {"first launch: no reward taken yet", -1, 500, true, ""},
        {"just rewarded", 1000, 1000, false, "10:00"},
        {"one second later", 1000, 1001, false, "9:59"},
        {"fifty-one seconds later", 1000, 1051, false, "9:09"},
        {"591 seconds later", 1000, 1591, false, "0:09"},
        {"599 seconds later", 1000, 1599, false, "0:01"},
        {"600 seconds later", 1000, 1600, true, ""},
        {"midnight passed since the reward", 86300, 20, true, ""},
        {"the clock not yet known at start", 5000, 0, true, ""},
    };
    ButtonScene s;
    for (const Case& c : cases) {
        s.clock->lastTime = c.lastTime;
        s.clock->currentTime = c.currentTime;
        // Leftover text shows that a ready button clears the timer instead of leaving it alone.
        s.timer->text = "stale";
        // Called directly, with no frame in between, so the clock cannot move off the row's exact
        // times.
        s.reward->isAllowUpdate();
        EXPECT_EQ(s.reward->isAllow, c.ready) << c.what;
        EXPECT_EQ(s.timer->text, c.text) << c.what;
    }
}

TEST(RewardCooldown, TheButtonIsInteractableOnlyWhenConnectedNotProbingAndReady) {
    ButtonScene s;
    struct Case {
        // Only the first row is enabled; each of the others breaks a single condition.
        bool connected, connecting, ready, interactable;
    };
    const Case cases[] = {
        {true, false, true, true}, {false, false, true, false}, {true, true, true, false}, {true, false, false, false}};
    for (const Case& c : cases) {
        s.reward->connected = c.connected;
        s.reward->connecting = c.connecting;
        s.reward->SetActive(c.ready);
        EXPECT_EQ(s.button->interactable, c.interactable) << c.connected << c.connecting << c.ready;
    }
}

TEST(RewardCooldown, ARewardAddsShellsStoresThemAndLocksTheButtonWithinASecond) {
    ButtonScene s;
    // Set by hand, because the probe address cannot be reached.
    s.reward->connected = true;
    s.clock->currentTime = 3000;
    s.clock->lastTime = -1;
    // Gives the button a refresh in its ready state before the reward is handed out.
    s.scene.StepSeconds(1.0);
    LogCapture log;
    s.reward->Reward();
    EXPECT_TRUE(log.Contains("Get Reward"));
    EXPECT_EQ(s.reward->shells, 1);
    EXPECT_EQ(s.shells->text, "1");
    EXPECT_EQ(PlayerPrefs::GetInt("shells"), 1);
    EXPECT_EQ(s.clock->lastTime, s.clock->currentTime);
    // The lock and the countdown are looked for only after another second, by which time a refresh
    // must have seen the new lastTime.
    s.scene.StepSeconds(1.0);
    EXPECT_FALSE(s.button->interactable);
    EXPECT_FALSE(s.timer->text.empty());

    // Forgets the values in memory, so both reads below come from the file.
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("shells"), 1) << "the shells survive a restart";
    EXPECT_EQ(PlayerPrefs::GetInt("LastTime", -1), s.clock->lastTime);
}

TEST(RewardCooldown, WithoutAConnectionTheButtonStaysDisabled) {
    ButtonScene s;
    s.clock->lastTime = -1;
    // The probe has to end first, so that the missing connection is its result and not just a
    // pending answer.
    s.scene.PumpUntil([] { return !InternetConnection::probeRunning(); });
    s.scene.StepSeconds(1.5);
    // The cooldown is over, so the connection alone keeps the button disabled.
    EXPECT_TRUE(s.reward->isAllow);
    EXPECT_FALSE(s.reward->connected);
    EXPECT_FALSE(s.button->interactable);
}
