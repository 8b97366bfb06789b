#pragma once
// The wrapper of the two advertising networks: keeps one loaded interstitial and one loaded
// rewarded advertisement per network, reloads after each showing, reports a watched rewarded
// advertisement to admanager, and stores the player's consent answers ("UserConsent",
// "CcpaConsent": 1 accepted, 2 declined, absent not asked). The SDKs are started with the stored
// answers; until the player has answered, advertising is non-personalised.
//
// Every SDK callback arrives on the SDK's thread and is handed to the game thread (MainThread)
// before it touches anything; a callback for a wrapper that has gone meanwhile does nothing.
// One instance lives across scene changes.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace platform::ads {
class FullScreenAd;
class BannerView;
struct AdConsent;
enum class BannerCorner;
}  // namespace platform::ads

class AdmobAds : public engine::Component {
public:
    static constexpr const char* userConsent = "UserConsent";
    static constexpr const char* ccpaConsent = "CcpaConsent";
    static inline bool initialized = false;
    static inline engine::Ref<AdmobAds> instance;

    // Account and placement settings.
    std::string appId = "stand-in-app";
    std::string gameIdB = "stand-in-game";
    std::string rewardedPlacementB = "Rewarded_Android";
    std::string interstitialPlacementB = "Interstitial_Android";
    std::string bannerPlacementB = "Banner_Android";
    std::string bannerUnitBottomLeft = "stand-in-banner-bl";
    std::string bannerUnitBottomRight = "stand-in-banner-br";
    std::string bannerUnitTopLeft = "stand-in-banner-tl";
    std::string bannerUnitTopRight = "stand-in-banner-tr";
    std::string interstitialUnit = "stand-in-interstitial";
    std::string rewardedUnit = "stand-in-rewarded";
    std::string bannerKeyword = "game";

    // Network B has a placement loaded.
    bool IsReady = false;
    // Seconds before network B is asked again after a failed load.
    static constexpr float kReloadDelay = 5.0f;

    AdmobAds();
    ~AdmobAds() override;
    void Awake() override;
    void OnDestroy() override;

    void SetUserConsent(bool accept);
    void SetCCPAConsent(bool accept);
    static int GetUserConsent();
    static bool UserConsentWasSet();
    static bool CCPAConsentWasSet();
    static int GetConsent(const std::string& fileName);
    static bool ConsentWasSet(const std::string& fileName);
    // Hands both stored answers to the SDKs.
    void UpdateUserConsent();
    // The consent the stored answers give.
    static platform::ads::AdConsent StoredConsent();

    // Network A.
    void requestInterstital();
    void ShowAdmobInterstitialAd();
    void loadRewardVideo();
    void showAdmobRewardedVideoAd();
    bool InterstitialReady() const;
    bool RewardedReady() const;
    // Network B.
    void ShowNetworkBInterstitial();
    void ShowNetworkBRewarded();
    bool NetworkBInitialized() const;
    // Network A banners at the corners (for UI events; no game code requests them).
    void reqBannerAdBottomLeft();
    void reqBannerAdBottomRight();
    void reqBannerAdTopLeft();
    void reqBannerAdTopRight();
    void hideBannerBottomLeft();
    void hideBannerBottomRight();
    void hideBannerTopLeft();
    void hideBannerTopRight();

    // Called on the game thread with network B's answers.
    void OnNetworkBLoaded(const std::string& placementId);
    void OnNetworkBFailedToLoad(const std::string& placementId, const std::string& error);
    void OnNetworkBShowComplete(const std::string& placementId, int state);
    void OnNetworkBShowFailure(const std::string& placementId, const std::string& error);

private:
    void AttachListeners(platform::ads::FullScreenAd& ad, const char* kind, bool rewarded);
    void RequestBanner(std::shared_ptr<platform::ads::BannerView>& slot, const std::string& unit,
                       platform::ads::BannerCorner corner, bool logCreation);

    std::shared_ptr<platform::ads::FullScreenAd> interstitial;
    std::shared_ptr<platform::ads::FullScreenAd> rewardedAd;
    std::shared_ptr<platform::ads::BannerView> bannerAdBottomLeft, bannerAdBottomRight, bannerAdTopLeft,
        bannerAdTopRight;
    bool pendingRewardB_ = false;
};
