#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/ads/AdNetworkA.h"
#include "platform/ads/AdNetworkB.h"
#include "rewards/AdmobAds.h"
#include "rewards/RewardButtonScript.h"
#include "rewards/admanager.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/support/LocalWebServer.h"

using namespace engine;
using platform::ads::NetworkA;
using platform::ads::NetworkB;
using platform::ads::ShowOutcome;
using platform::ads::StandIn;
using testing_support::LocalWebServer;
using testing_support::RewardsFixture;

namespace {

// The two wrappers and a reward button, with every advertisement loaded.
struct AdScene {
    RewardsFixture scene;
    AdmobAds* ads = nullptr;
    admanager* manager = nullptr;
    RewardButtonScript* button = nullptr;
    int boosts = 0;

    using Preferences = RewardsFixture::Preferences;
    explicit AdScene(Preferences preferences = Preferences::Fresh) : scene(preferences) {
        // Both addresses are set before the components exist, so the first query for the time
        // can't reach a server and the tests don't depend on a network.
        PlayerPrefs::SetString("TimeServerUrl", LocalWebServer::UnreachableUrl());
        PlayerPrefs::SetString("ProbeUrl", LocalWebServer::UnreachableUrl());
        ads = scene.Create("AdmobAds")->AddComponent<AdmobAds>();
        manager = scene.Create("admanager")->AddComponent<admanager>();
        GameObject* go = scene.Create("ShellsButton");
        go->AddComponent<Button>();
        button = go->AddComponent<RewardButtonScript>();
        // The hook is static and captures this scene, which is why the destructor has to clear it:
        // a later call would otherwise use a dead object.
        admanager::boostReward = [this] { ++boosts; };
        scene.Settle();
        // The clock's start-up query ends on the device clock before the cases begin.
        TimeManager* clock = TimeManager::instance.get();
        // Waiting here keeps a late answer to the query from changing the time in the middle of a
        // case.
        scene.PumpUntil([clock] { return clock && !clock->QueryRunning(); });
    }
    ~AdScene() { admanager::boostReward = nullptr; }
    int Shells() const { return PlayerPrefs::GetInt("shells", 0); }
};

}  // namespace

TEST(Advertising, ARewardedAdvertisementPaysOneShellOnTheGameThreadAndLocksTheButton) {
    AdScene s;
    ASSERT_TRUE(s.ads->RewardedReady());
    s.button->GetReward();
    StandIn::WaitIdle();
    EXPECT_EQ(s.Shells(), 0) << "the SDK's callback waits for the game thread";
    s.scene.StepFrames(1);
    EXPECT_EQ(s.Shells(), 1);
    // The default of -1 tells a stored key 0 from no key at all.
    EXPECT_EQ(PlayerPrefs::GetInt("RewardKey", -1), 0);
    TimeManager* clock = TimeManager::instance.get();
    ASSERT_NE(clock, nullptr);
    // The payout records the current time as that of the last reward, and the button's check below
    // then finds itself locked.
    EXPECT_EQ(clock->lastTime, clock->currentTime);
    s.button->isAllowUpdate();
    EXPECT_FALSE(s.button->isAllow);
    s.scene.Settle();
    EXPECT_TRUE(s.ads->RewardedReady()) << "a new one is loaded after the showing";
}

TEST(Advertising, RewardKeyOneBoostsTheCraftAndLeavesTheShellsAlone) {
    AdScene s;
    EXPECT_TRUE(s.manager->ShowRewardedVideAdGeneric(1));
    s.scene.Settle();
    EXPECT_EQ(s.boosts, 1);
    EXPECT_EQ(s.Shells(), 0);
}

TEST(Advertising, ASkippedFailedOrUnfinishedAdvertisementGrantsNothing) {
    struct Case {
        int network;
        ShowOutcome outcome;
        const char* line;
    };
    const Case cases[] = {
        {0, ShowOutcome::Skipped, "Rewarded ad full screen content closed."},
        {0, ShowOutcome::FailedToShow, "Rewarded ad failed to open full screen content"},
        {1, ShowOutcome::Skipped, "did not finish due to skip."},
        {1, ShowOutcome::Unknown, "did not finish due to an Unknown error."},
    };
    for (const Case& c : cases) {
        AdScene s;
        LogCapture log;
        // The outcome has to be in place before the showing, which reads it.
        StandIn::Outcomes(c.network).show = c.outcome;
        // Network A is tried first unless this flag favours B, so the flag steers each case to the
        // network whose outcome was set.
        s.manager->NetworkBPriorityRewarded = c.network == 1;
        // True says only that a showing began. Whether it pays is known later, so it is true for
        // these failures as well.
        EXPECT_TRUE(s.manager->ShowRewardedVideAdGeneric(0));
        s.scene.Settle();
        EXPECT_EQ(s.Shells(), 0) << c.line;
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        if (c.network == 1) {
            EXPECT_TRUE(s.ads->IsReady) << "the placement reloads";
        }
    }
}

TEST(Advertising, WithNetworkARewardedNotLoadedNetworkBShowsItAndPaysOnce) {
    AdScene s;
    StandIn::Outcomes(0).loadSucceeds = false;
    // The scene comes with a loaded advertisement, so a new load that fails is needed to leave
    // network A with nothing to show.
    s.ads->loadRewardVideo();
    s.scene.Settle();
    ASSERT_FALSE(s.ads->RewardedReady());
    // A precondition: without a ready placement on B the fallback would have nothing to show
    // either.
    ASSERT_TRUE(s.ads->IsReady);
    s.button->GetReward();
    s.scene.Settle();
    EXPECT_EQ(s.Shells(), 1);
}

TEST(Advertising, WithBothPriorityFlagsOfAKindOffNothingIsShown) {
    AdScene s;
    LogCapture log;
    s.manager->AdmobPriorityInter = s.manager->NetworkBPriorityInter = false;
    s.manager->AdmobPriorityRewarded = s.manager->NetworkBPriorityRewarded = false;
    EXPECT_FALSE(s.manager->ShowGenericVideoAd());
    EXPECT_FALSE(s.manager->ShowRewardedVideAdGeneric(0));
    s.scene.Settle();
    EXPECT_EQ(s.Shells(), 0);
    EXPECT_FALSE(log.Contains("Showing interstitial ad."));
    // The key is written even though no network may show, so a stored key is no proof that an
    // advertisement ran.
    EXPECT_EQ(PlayerPrefs::GetInt("RewardKey", -1), 0) << "the key stays stored";
}

TEST(Advertising, TheRewardKeyOutlivesARestart) {
    {
        AdScene before;
        before.manager->AdmobPriorityRewarded = false;
        before.manager->ShowRewardedVideAdGeneric(1);
        // Written out before the reset below drops the values in memory, so the 1 read afterwards
        // has come from storage.
        PlayerPrefs::Save();
    }
    PlayerPrefs::ResetForTests();
    ASSERT_EQ(PlayerPrefs::GetInt("RewardKey", -1), 1);
    AdScene after(RewardsFixture::Preferences::Kept);
    // Called directly and without a key, so the choice between boost and shell can only come from
    // the stored 1.
    after.manager->rewardOfRewardedVideo();
    EXPECT_EQ(after.boosts, 1);
    EXPECT_EQ(after.Shells(), 0);
}

TEST(Advertising, ConsentIsNonPersonalisedUntilAnsweredAndTheStoredAnswerReachesTheSdks) {
    {
        AdScene s;
        EXPECT_EQ(AdmobAds::GetUserConsent(), 0);
        // GetUserConsent gives 0 here, and this separate question shows that the 0 stands for "not
        // answered yet".
        EXPECT_FALSE(AdmobAds::UserConsentWasSet());
        EXPECT_FALSE(AdmobAds::CCPAConsentWasSet());
        EXPECT_FALSE(NetworkA::consent().personalised);
        EXPECT_FALSE(NetworkB::consent().personalised);
        s.ads->SetUserConsent(true);
        s.ads->SetCCPAConsent(true);
        EXPECT_EQ(AdmobAds::GetUserConsent(), 1);
        EXPECT_TRUE(NetworkA::consent().personalised);
        EXPECT_TRUE(NetworkB::consent().personalised);
        PlayerPrefs::Save();
    }
    PlayerPrefs::ResetForTests();
    NetworkA::ResetForTests();
    NetworkB::ResetForTests();
    ASSERT_EQ(PlayerPrefs::GetInt("UserConsent"), 1);
    RewardsFixture restart(RewardsFixture::Preferences::Kept);
    restart.Create("AdmobAds")->AddComponent<AdmobAds>();
    EXPECT_TRUE(NetworkA::consent().personalised) << "the stored answer is passed at start";
    EXPECT_TRUE(NetworkB::consent().personalised);
}

TEST(Advertising, AFailedNetworkBLoadIsRetriedAfterAPauseNotEveryFrame) {
    AdScene s;
    StandIn::Outcomes(1).loadSucceeds = false;
    LogCapture log;
    s.ads->OnNetworkBFailedToLoad("Rewarded_Android", "No fill.");
    EXPECT_FALSE(s.ads->IsReady);
    // The network keeps failing for 60 rounds. Retrying at once would log a failure in nearly each
    // of them, so a bound of 3 shows the pause.
    for (int i = 0; i < 60; ++i) s.scene.Settle();
    EXPECT_LE(log.Count("Network B failed to load"), 3u);
    StandIn::Outcomes(1).loadSucceeds = true;
    // A tenth of a second past the delay, so that the retry is due; the settling after it lets the
    // load finish.
    s.scene.StepSeconds(AdmobAds::kReloadDelay + 0.1);
    s.scene.Settle();
    EXPECT_TRUE(s.ads->IsReady) << "the retry loads the placement once the network has one again";
}
