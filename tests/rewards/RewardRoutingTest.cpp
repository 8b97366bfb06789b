// The game's wiring: the crafting boost, the menus' interstitials and the window's advertisement
// panel all go through the same advertising layer.
#include <gtest/gtest.h>

#include "content/rewards/AdPanel.h"
#include "content/rewards/RewardsContent.h"
#include "crafting/CraftingLinks.h"
#include "crafting/ItemPreviewController.h"
#include "crafting/ResourceNeedController.h"
#include "crafting/UI_CraftInfo.h"
#include "crafting/UI_CraftItemUI.h"
#include "crafting/UI_Crafting.h"
#include "items/UI_Inventory.h"
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "menus/MenuHooks.h"
#include "rewards/RewardButtonScript.h"
#include "rewards/admanager.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/support/LocalWebServer.h"

using namespace engine;
using testing_support::LocalWebServer;
using testing_support::RewardsFixture;

namespace {

// Builds the reward services for one case, with or without a window, and undoes the process-wide
// hooks and flags afterwards so that the next case starts without them.
struct GameWiring {
    RewardsFixture scene;
    explicit GameWiring(bool window) {
        Application::set_isHeadless(!window);
        PlayerPrefs::SetString("TimeServerUrl", LocalWebServer::UnreachableUrl());
        PlayerPrefs::SetString("ProbeUrl", LocalWebServer::UnreachableUrl());
        // The addresses are stored before this call, so services that start here already find
        // them.
        content::BuildRewardServices();
        scene.Settle();
    }
    // The body runs before the scene member is destroyed, so the hooks are gone before the objects
    // they may lead to.
    ~GameWiring() {
        CraftingLinks::Clear();
        MenuHooks::Reset();
        admanager::boostReward = nullptr;
        platform::ads::StandIn::ResetOutcomes();
        Application::set_isHeadless(true);
    }
};

}  // namespace

TEST(RewardRouting, TheCraftingBoostAsksForRewardKeyOneAndReachesThePreview) {
    GameWiring game(false);
    auto* preview = game.scene.Create("Preview")->AddComponent<ItemPreviewController>();
    // The preview gets its start-up frame before the advertisement is requested, so it is ready
    // when the reward arrives.
    game.scene.StepFrames(1);
    LogCapture log;
    // An unset hook ends the case here, before the next line would call it.
    ASSERT_TRUE(CraftingLinks::showRewardedAd);
    EXPECT_TRUE(CraftingLinks::showRewardedAd(1));
    CraftingLinks::reportEvent("ShowAds", "Reward - Boost");
    // The reward arrives through queued SDK callbacks, so nothing can be checked until they have
    // run.
    game.scene.Settle();
    EXPECT_EQ(PlayerPrefs::GetInt("RewardKey", -1), 1);
    EXPECT_TRUE(log.Contains("HandleRewardedAdRewarded event received"));
    EXPECT_TRUE(preview->rewardShown) << "the preview applies it to the craft in progress";
    EXPECT_TRUE(log.Contains("Analytics: ShowAds Reward - Boost"));
    // Key 1 pays out to the craft alone; the shells stay at zero.
    EXPECT_EQ(PlayerPrefs::GetInt("shells", 0), 0);
}

TEST(RewardRouting, TheMenusInterstitialGoesThroughTheAdvertisingLayer) {
    GameWiring game(false);
    LogCapture log;
    MenuHooks::ShowGenericVideoAd();
    game.scene.Settle();
    EXPECT_TRUE(log.Contains("Showing interstitial ad."));
    EXPECT_TRUE(log.Contains("Interstitial ad full screen content closed."));
}

TEST(RewardRouting, InTheWindowTheShellsArriveOnlyWhenThePanelIsClosedAfterItsCountdown) {
    GameWiring game(true);
    GameObject* go = game.scene.Create("ShellsButton");
    // The reward script sits on the same object as a Button, which is added first.
    go->AddComponent<Button>();
    auto* button = go->AddComponent<RewardButtonScript>();
    game.scene.StepFrames(1);
    content::AdPanel* panel = content::AdPanel::instance.get();
    ASSERT_NE(panel, nullptr);

    button->GetReward();
    game.scene.Settle();
    ASSERT_TRUE(panel->IsOpen());
    // No game time has been stepped for the countdown, so this closing earns nothing.
    panel->Close();  // at once: skipped
    game.scene.Settle();
    EXPECT_EQ(PlayerPrefs::GetInt("shells", 0), 0);

    button->GetReward();
    game.scene.Settle();
    ASSERT_TRUE(panel->IsOpen());
    // The extra 0.1 second takes the panel past the end of its countdown. The reward still waits
    // for Close().
    game.scene.StepSeconds(content::AdPanel::kSeconds + 0.1);
    EXPECT_EQ(PlayerPrefs::GetInt("shells", 0), 0) << "nothing before the panel is closed";
    panel->Close();
    game.scene.Settle();
    // Exactly one shell after two requests: the skipped showing has left no reward behind to be
    // paid out later.
    EXPECT_EQ(PlayerPrefs::GetInt("shells", 0), 1);
    EXPECT_FALSE(panel->IsOpen());
}
