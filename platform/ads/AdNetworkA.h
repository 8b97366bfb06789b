#pragma once
// Stand-in for advertising network A's SDK: initialisation, full-screen interstitial and
// rewarded advertisements loaded by ad unit id, and banner views at the screen's corners. It
// behaves as the real SDK does towards the game: loads answer later through a callback, a loaded
// advertisement can be shown once, and every callback arrives on the SDK thread (AdStandIn.h).
// What a load or a showing does is set through StandIn::Outcomes(0).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdStandIn.h"

namespace platform::ads {

struct AdError {
    std::string message;
};

struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
};

struct AdReward {
    std::string Type;
    double Amount = 0;
};

// A loaded interstitial or rewarded advertisement of network A. The game sets the callbacks after
// the load and before showing; they are called on the SDK thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    std::function<void(AdValue)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void(AdError)> OnAdFullScreenContentFailed;
    std::function<void()> OnAdFullScreenContentClosed;

    AdKind kind() const { return kind_; }
    const std::string& responseInfo() const { return response_; }
    // True until it has been shown or destroyed.
    bool CanShowAd() const;
    // Shows an interstitial (a rewarded one earns nothing this way). Ignored when it cannot be shown.
    void Show();
    // Shows a rewarded advertisement; `onUserEarnedReward` is called, on the SDK thread, when it
    // was watched to the end, before it is closed.
    void Show(std::function<void(AdReward)> onUserEarnedReward);
    void Destroy();

    FullScreenAd(AdKind kind, std::string response) : kind_(kind), response_(std::move(response)) {}

private:
    AdKind kind_;
    std::string response_;
    std::shared_ptr<bool> used_ = std::make_shared<bool>(false);
};

using FullScreenLoaded = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

enum class BannerCorner { BottomLeft, BottomRight, TopLeft, TopRight };

// A banner of standard size at one corner.
class BannerView {
public:
    BannerView(std::string unitId, BannerCorner corner) : unitId_(std::move(unitId)), corner_(corner) {}
    std::function<void(std::string response)> OnBannerAdLoaded;
    std::function<void(AdError)> OnBannerAdLoadFailed;
    std::function<void(AdValue)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;

    // Loads an advertisement with the targeting keyword; answers through the callbacks above.
    void LoadAd(const std::string& keyword);
    BannerCorner corner() const { return corner_; }

private:
    std::string unitId_;
    BannerCorner corner_;
};

class NetworkA {
public:
    NetworkA() = delete;
    // Starts the SDK with the player's consent; `onInitialized` follows on the SDK thread.
    static void Initialize(AdConsent consent, std::function<void()> onInitialized);
    static bool initialized();
    // The consent the SDK works with now.
    static AdConsent consent();
    static void UpdateConsent(AdConsent consent);
    // Loads a full-screen advertisement; `loaded` gets it, or an error, on the SDK thread.
    static void LoadInterstitial(const std::string& unitId, FullScreenLoaded loaded);
    static void LoadRewarded(const std::string& unitId, FullScreenLoaded loaded);
    // Forgets the initialisation and consent (tests).
    static void ResetForTests();
};

}  // namespace platform::ads
