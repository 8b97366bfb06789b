/*
 * Loads and shows interstitial and rewarded ads from two networks, plus corner banners, and passes
 * earned rewards to admanager. Awake makes one object the shared instance and starts both networks
 * with the stored consent; their initialisation callbacks then request the first ads. Network
 * callbacks do not touch the wrapper directly: they go through OnGameThread, which runs the work
 * later and only if the wrapper is still there. Network A ads are held in shared pointers and
 * replaced after closing, while network B is addressed by placement name and tracked with IsReady
 * and pendingRewardB_.
 */
#include "rewards/AdmobAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/ads/AdNetworkA.h"
#include "platform/ads/AdNetworkB.h"
#include "rewards/admanager.h"

using namespace engine;
using namespace platform::ads;

namespace {

// Runs `work` on the game thread if the wrapper still lives then.
template <class F>
void OnGameThread(Ref<AdmobAds> wrapper, F work) {
    // The wrapper is looked up when the work runs, not when it is posted, since it may be
    // destroyed in between. Work must own copies of what it needs, because the callback that
    // posted it has returned by then.
    MainThread::Post([wrapper, work = std::move(work)]() mutable {
        if (AdmobAds* live = wrapper.get()) work(*live);
    });
}

// Rewards from both networks end here. Without an admanager instance nothing is granted.
void Grant() {
    if (admanager* ads = admanager::instance.get()) ads->rewardOfRewardedVideo();
}

// Carries network B's callbacks over to the game thread. Each one copies its strings into the
// posted work and calls the matching method of the wrapper, so the wrapper's state changes on that
// thread.
class NetworkBForwarder final : public NetworkBListener {
public:
    explicit NetworkBForwarder(Ref<AdmobAds> wrapper) : wrapper_(wrapper) {}
    void OnInitializationComplete() override {
        // Loading waits for this callback because the placements can be requested only once the
        // network is initialised.
        OnGameThread(wrapper_, [](AdmobAds& ads) {
            NetworkB::Load(ads.rewardedPlacementB);
            NetworkB::Load(ads.interstitialPlacementB);
        });
    }
    void OnInitializationFailed(const std::string& error) override {
        OnGameThread(wrapper_, [error](AdmobAds&) { Log::Error("Network B initialisation failed: " + error); });
    }
    void OnAdLoaded(const std::string& placementId) override {
        OnGameThread(wrapper_, [placementId](AdmobAds& ads) { ads.OnNetworkBLoaded(placementId); });
    }
    void OnAdFailedToLoad(const std::string& placementId, const std::string& error) override {
        OnGameThread(wrapper_, [placementId, error](AdmobAds& ads) { ads.OnNetworkBFailedToLoad(placementId, error); });
    }
    void OnShowFailure(const std::string& placementId, const std::string& error) override {
        OnGameThread(wrapper_, [placementId, error](AdmobAds& ads) { ads.OnNetworkBShowFailure(placementId, error); });
    }
    void OnShowComplete(const std::string& placementId, ShowCompletionState state) override {
        // The state travels as an int, the parameter type of OnNetworkBShowComplete, which casts
        // it back.
        const int s = static_cast<int>(state);
        OnGameThread(wrapper_, [placementId, s](AdmobAds& ads) { ads.OnNetworkBShowComplete(placementId, s); });
    }

private:
    Ref<AdmobAds> wrapper_;
};

// The amount stays in micros, millionths of the currency unit, so 1.5 US dollars is written as
// "1500000 USD".
std::string Money(const AdValue& v) { return std::to_string(v.valueMicros) + " " + v.currencyCode; }

}  // namespace

AdmobAds::AdmobAds() = default;
AdmobAds::~AdmobAds() = default;

void AdmobAds::Awake() {
    // A second wrapper, such as one in a scene loaded again, removes itself before it can
    // initialise the networks twice.
    if (instance.get() && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    // Consent is read before either network starts, so both receive it with their initialisation.
    const AdConsent consent = StoredConsent();
    Ref<AdmobAds> self = this;
    NetworkA::Initialize(consent, [self] {
        OnGameThread(self, [](AdmobAds& ads) {
            ads.loadRewardVideo();
            ads.requestInterstital();
        });
    });
    NetworkB::Initialize(gameIdB, false, std::make_shared<NetworkBForwarder>(self), consent);
    initialized = true;
}

void AdmobAds::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the surviving
    // instance.
    if (instance.get() != this) return;
    instance = nullptr;
    initialized = false;
}

// Consent.

void AdmobAds::SetUserConsent(bool accept) {
    // 1 stores a yes and 2 a no, which leaves 0 for a question not yet answered.
    PlayerPrefs::SetInt(userConsent, accept ? 1 : 2);
    PlayerPrefs::Save();
    // Before initialisation storing the choice is enough, as Awake reads it when it starts the
    // networks.
    if (initialized) UpdateUserConsent();
}

void AdmobAds::SetCCPAConsent(bool accept) {
    PlayerPrefs::SetInt(ccpaConsent, accept ? 1 : 2);
    PlayerPrefs::Save();
    if (initialized) UpdateUserConsent();
}

// Returns 0 when nothing is stored under the name; ConsentWasSet tells whether the key exists.
int AdmobAds::GetConsent(const std::string& fileName) { return PlayerPrefs::GetInt(fileName, 0); }
bool AdmobAds::ConsentWasSet(const std::string& fileName) { return PlayerPrefs::HasKey(fileName); }
int AdmobAds::GetUserConsent() { return GetConsent(userConsent); }
bool AdmobAds::UserConsentWasSet() { return ConsentWasSet(userConsent); }
bool AdmobAds::CCPAConsentWasSet() { return ConsentWasSet(ccpaConsent); }

// An unanswered question counts differently in the two fields. With nothing stored, ads are not
// personalised and saleOptOut is true. With user consent 1 and CCPA consent still 0, ads are
// personalised but saleOptOut stays true until CCPA consent is 1.
AdConsent AdmobAds::StoredConsent() {
    AdConsent consent;
    // Personalised only after an explicit yes, and not when the sale of data was refused.
    consent.personalised = GetConsent(userConsent) == 1 && GetConsent(ccpaConsent) != 2;
    consent.saleOptOut = GetConsent(ccpaConsent) != 1;
    return consent;
}

void AdmobAds::UpdateUserConsent() {
    const AdConsent consent = StoredConsent();
    NetworkA::UpdateConsent(consent);
    NetworkB::UpdateConsent(consent);
}

// Network A.

void AdmobAds::AttachListeners(FullScreenAd& ad, const char* kind, bool rewarded) {
    Ref<AdmobAds> self = this;
    // The callbacks outlive this call, so they hold their own copy of the name.
    const std::string name = kind;
    ad.OnAdPaid = [self, name](AdValue v) {
        OnGameThread(self, [name, v](AdmobAds&) { Log::Info(name + " ad paid " + Money(v) + "."); });
    };
    ad.OnAdImpressionRecorded = [self, name] {
        OnGameThread(self, [name](AdmobAds&) { Log::Info(name + " ad recorded an impression."); });
    };
    ad.OnAdClicked = [self, name] {
        OnGameThread(self, [name](AdmobAds&) { Log::Info(name + " ad was clicked."); });
    };
    ad.OnAdFullScreenContentOpened = [self, name] {
        OnGameThread(self, [name](AdmobAds&) { Log::Info(name + " ad full screen content opened."); });
    };
    ad.OnAdFullScreenContentFailed = [self, name](AdError e) {
        OnGameThread(self, [name, e](AdmobAds&) {
            Log::Error(name + " ad failed to open full screen content with error : " + e.message);
        });
    };
    // Closing an ad requests the next one of the same kind, so a replacement is loading before the
    // next show. The load function destroys the closed ad first.
    ad.OnAdFullScreenContentClosed = [self, name, rewarded] {
        OnGameThread(self, [name, rewarded](AdmobAds& ads) {
            if (rewarded) ads.loadRewardVideo();
            else ads.requestInterstital();
            Log::Info(name + " ad full screen content closed.");
        });
    };
}

void AdmobAds::requestInterstital() {
    // The old ad is destroyed and its slot emptied before the request, so InterstitialReady is
    // false until a new ad arrives.
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
    Log::Info("Loading the interstitial ad.");
    Ref<AdmobAds> self = this;
    NetworkA::LoadInterstitial(interstitialUnit, [self](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
        // The captured shared pointer keeps the new ad alive until the game thread takes it over;
        // if the wrapper is gone by then, the ad is released with the work.
        OnGameThread(self, [ad, error](AdmobAds& ads) {
            // An error or a null ad both count as failure and leave the slot empty.
            if (error || !ad) {
                Log::Error("interstitial ad failed to load an ad with error : " + (error ? error->message : ""));
                return;
            }
            Log::Info("Interstitial ad loaded with response : " + ad->responseInfo());
            ads.interstitial = ad;
            ads.AttachListeners(*ad, "Interstitial", false);
        });
    });
}

// A loaded ad may no longer be showable, so holding one is not enough and the ad itself is asked
// too.
bool AdmobAds::InterstitialReady() const { return interstitial && interstitial->CanShowAd(); }
bool AdmobAds::RewardedReady() const { return rewardedAd && rewardedAd->CanShowAd(); }

void AdmobAds::ShowAdmobInterstitialAd() {
    if (InterstitialReady()) {
        Log::Info("Showing interstitial ad.");
        interstitial->Show();
        return;
    }
    // This call shows nothing; it starts a load so that a later call can succeed.
    requestInterstital();
    Log::Error("Interstitial ad is not ready yet.");
}

// Follows the same steps as requestInterstital, with its own slot and unit: drop the old ad,
// request, then store the new one and attach its listeners on the game thread.
void AdmobAds::loadRewardVideo() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
    Log::Info("Loading the rewarded ad.");
    Ref<AdmobAds> self = this;
    NetworkA::LoadRewarded(rewardedUnit, [self](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
        OnGameThread(self, [ad, error](AdmobAds& ads) {
            if (error || !ad) {
                Log::Error("Rewarded ad failed to load an ad with error : " + (error ? error->message : ""));
                return;
            }
            Log::Info("Rewarded ad loaded with response : " + ad->responseInfo());
            ads.rewardedAd = ad;
            ads.AttachListeners(*ad, "Rewarded", true);
        });
    });
}

void AdmobAds::showAdmobRewardedVideoAd() {
    if (!RewardedReady()) return;
    Ref<AdmobAds> self = this;
    // The reward has its own callback, separate from the close listener that loads the next ad, so
    // closing alone grants nothing. Type and amount are only logged, the amount cut to a whole
    // number (2.9 reads 2); they do not change what Grant does.
    rewardedAd->Show([self](AdReward reward) {
        OnGameThread(self, [reward](AdmobAds&) {
            Grant();
            Log::Info("Rewarded ad rewarded the user. Type: " + reward.Type + ", amount: " +
                      std::to_string(static_cast<int>(reward.Amount)) + ".");
        });
    });
}

// Network B.

bool AdmobAds::NetworkBInitialized() const { return NetworkB::isInitialized(); }

void AdmobAds::ShowNetworkBInterstitial() {
    if (!IsReady) {
        Log::Info("Interstitial ad not ready at the moment! Please try again later!");
        return;
    }
    NetworkB::Show(interstitialPlacementB);
}

void AdmobAds::ShowNetworkBRewarded() {
    if (!IsReady) {
        Log::Info("Rewarded video is not ready at the moment! Please try again later!");
        return;
    }
    // Set before Show, because the completion handler grants only while this flag is set.
    pendingRewardB_ = true;
    NetworkB::Show(rewardedPlacementB);
}

void AdmobAds::OnNetworkBLoaded(const std::string&) { IsReady = true; }

void AdmobAds::OnNetworkBFailedToLoad(const std::string& placementId, const std::string& error) {
    IsReady = false;
    Log::Error("Network B failed to load " + placementId + ": " + error);
    // A network that has nothing to offer answers at once: waiting a little before asking again
    // keeps a failing network from being asked every frame.
    CancelInvoke("ReloadNetworkB");
    // Any retry still waiting was cancelled just above, so failures in quick succession leave one
    // pending reload, timed from the latest.
    Invoke("ReloadNetworkB", [this] { NetworkB::Load(rewardedPlacementB); }, kReloadDelay);
}

void AdmobAds::OnNetworkBShowFailure(const std::string& placementId, const std::string& error) {
    // A show that failed earns nothing, so the flag must not survive to a later completion.
    pendingRewardB_ = false;
    Log::Error("Network B could not show " + placementId + ": " + error);
    NetworkB::Load(placementId);
}

void AdmobAds::OnNetworkBShowComplete(const std::string& placementId, int state) {
    const auto s = static_cast<ShowCompletionState>(state);
    // Worked out before the flag is cleared on the next step. A completed rewarded show grants
    // once; a repeated completion finds the flag false, and a skipped show clears it without
    // granting.
    const bool earned = pendingRewardB_ && s == ShowCompletionState::Completed;
    pendingRewardB_ = false;
    if (s == ShowCompletionState::Skipped) Log::Error("The " + placementId + " did not finish due to skip.");
    if (s == ShowCompletionState::Unknown) Log::Error("The " + placementId + " did not finish due to an Unknown error.");
    if (earned) Grant();
    Log::Error("Reloading " + placementId);
    NetworkB::Load(placementId);
}

// Banners.

void AdmobAds::RequestBanner(std::shared_ptr<BannerView>& slot, const std::string& unit, BannerCorner corner,
                             bool logCreation) {
    if (logCreation) Log::Info("Creating banner view");
    // An existing view is reused, so unit and corner matter only while the slot is empty.
    if (!slot) slot = std::make_shared<BannerView>(unit, corner);
    Ref<AdmobAds> self = this;
    // Shared by the listeners below: each builds its text at once, and only the logging is posted
    // to the game thread.
    auto line = [self](std::string text) { OnGameThread(self, [text](AdmobAds&) { Log::Info(text); }); };
    slot->OnBannerAdLoaded = [line](std::string response) { line("Banner view loaded an ad with response : " + response); };
    slot->OnBannerAdLoadFailed = [line](AdError e) { line("Banner view failed to load an ad with error : " + e.message); };
    slot->OnAdPaid = [line](AdValue v) { line("Banner view paid " + Money(v) + "."); };
    slot->OnAdImpressionRecorded = [line] { line("Banner view recorded an impression."); };
    slot->OnAdClicked = [line] { line("Banner view was clicked."); };
    slot->OnAdFullScreenContentOpened = [line] { line("Banner view full screen content opened."); };
    slot->OnAdFullScreenContentClosed = [line] { line("Banner view full screen content closed."); };
    Log::Info("Loading banner ad.");
    // Loading comes last so that the listeners are in place before the first result can arrive.
    slot->LoadAd(bannerKeyword);
}

void AdmobAds::reqBannerAdBottomLeft() { RequestBanner(bannerAdBottomLeft, bannerUnitBottomLeft, BannerCorner::BottomLeft, false); }
void AdmobAds::reqBannerAdBottomRight() { RequestBanner(bannerAdBottomRight, bannerUnitBottomRight, BannerCorner::BottomRight, true); }
void AdmobAds::reqBannerAdTopLeft() { RequestBanner(bannerAdTopLeft, bannerUnitTopLeft, BannerCorner::TopLeft, true); }
void AdmobAds::reqBannerAdTopRight() { RequestBanner(bannerAdTopRight, bannerUnitTopRight, BannerCorner::TopRight, true); }
// Releasing the view empties the slot, so the next request for this corner creates a new view
// instead of reusing the old one. The other three hide functions work the same way on their own
// slots.
void AdmobAds::hideBannerBottomLeft() { bannerAdBottomLeft.reset(); }
void AdmobAds::hideBannerBottomRight() { bannerAdBottomRight.reset(); }
void AdmobAds::hideBannerTopLeft() { bannerAdTopLeft.reset(); }
void AdmobAds::hideBannerTopRight() { bannerAdTopRight.reset(); }
