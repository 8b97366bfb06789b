#pragma once
// Where crafting meets the advertising layer: the rewarded advertisement behind ADD BOOST, the
// analytics report that goes with it, and the network check. The game's content installs them
// with the reward services (admanager, AnalyticsManager, InternetConnection); unset, ADD BOOST is
// refused with a message, so no boost is ever granted without an advertisement. Tests answer
// them directly.
#include <functional>
#include <string_view>

struct CraftingLinks {
    // Shows a rewarded advertisement for reward kind `kind`; false when none can be shown. A
    // watched one later calls ItemPreviewController::instance->HandleUserEarnedReward (or Reward).
    static inline std::function<bool(int kind)> showRewardedAd;
    // Reports an analytics event (category, label).
    static inline std::function<void(std::string_view category, std::string_view label)> reportEvent;
    // Whether the device has a network connection; unset reads as connected.
    static inline std::function<bool()> isNetworkAvailable;
    // The tutorial's panel activity: told that the crafting panel was just opened (it selects
    // the recipe the running quest is about). Unset while the game has no tutorial.
    static inline std::function<void()> craftShown;

    static void Clear() {
        showRewardedAd = nullptr;
        reportEvent = nullptr;
        isNetworkAvailable = nullptr;
        craftShown = nullptr;
    }
};
