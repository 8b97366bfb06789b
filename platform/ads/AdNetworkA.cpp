/*
 * Settles each load or showing from the StandIn settings and delivers the answer as a job on the
 * SDK thread. The initialised flag, load counter and consent are shared by the whole process,
 * while a full-screen advertisement carries its own used flag. Loads succeed only once the job
 * queued by Initialize has run and set the flag.
 */
#include "platform/ads/AdNetworkA.h"

#include <atomic>
#include <mutex>

namespace platform::ads {

namespace {
std::atomic<bool> gInitialized{false};
std::mutex gConsentMutex;
AdConsent gConsent;
std::atomic<int> gLoads{0};

// Success is fixed at the call, not when the job runs: a load requested while the first Initialize
// job is still queued ends in "No fill."
void Load(AdKind kind, const std::string& unitId, FullScreenLoaded loaded) {
    const bool ok = StandIn::Outcomes(0).loadSucceeds && gInitialized;
    // Failed loads advance the counter too: if load #1 fails, the next response ends in #2.
    const std::string response = "stand-in " + unitId + " #" + std::to_string(++gLoads);
    StandIn::Callback([kind, ok, response, loaded = std::move(loaded)] {
        if (!ok) return loaded(nullptr, AdError{"No fill."});
        loaded(std::make_shared<FullScreenAd>(kind, response), std::nullopt);
    });
}
}  // namespace

bool FullScreenAd::CanShowAd() const { return !*used_; }

void FullScreenAd::Show() {
    Show(nullptr);
}

void FullScreenAd::Show(std::function<void(AdReward)> onUserEarnedReward) {
    // The flag is set before presenting, so a second Show does nothing and a showing that fails
    // still spends the advertisement.
    if (*used_) return;
    *used_ = true;
    const ShowOutcome fallback = StandIn::Outcomes(0).show;
    // The callbacks are read on the SDK thread when the showing ends, as the game set them.
    StandIn::Present(kind_, fallback, [self = shared_from_this(), onUserEarnedReward](ShowOutcome outcome) {
        FullScreenAd& ad = *self;
        if (outcome == ShowOutcome::FailedToShow) {
            if (ad.OnAdFullScreenContentFailed) ad.OnAdFullScreenContentFailed(AdError{"The ad could not be shown."});
            return;
        }
        if (ad.OnAdFullScreenContentOpened) ad.OnAdFullScreenContentOpened();
        if (ad.OnAdImpressionRecorded) ad.OnAdImpressionRecorded();
        if (ad.OnAdPaid) ad.OnAdPaid(AdValue{1000, "USD"});
        // Skipped and Unknown showings run the same callbacks apart from this one, and an
        // interstitial earns nothing even when completed.
        if (outcome == ShowOutcome::Completed && ad.kind_ == AdKind::Rewarded && onUserEarnedReward)
            onUserEarnedReward(AdReward{"Reward", 1});
        if (ad.OnAdFullScreenContentClosed) ad.OnAdFullScreenContentClosed();
    });
}

void FullScreenAd::Destroy() { *used_ = true; }

void BannerView::LoadAd(const std::string&) {
    const bool ok = StandIn::Outcomes(0).loadSucceeds && gInitialized;
    // The job gets copies and never touches the view, so callbacks assigned after this call do not
    // see this load's answer.
    auto loaded = OnBannerAdLoaded;
    auto failed = OnBannerAdLoadFailed;
    const std::string unit = unitId_;
    StandIn::Callback([ok, loaded, failed, unit] {
        if (ok && loaded) loaded("stand-in banner " + unit);
        if (!ok && failed) failed(AdError{"No fill."});
    });
}

void NetworkA::Initialize(AdConsent consent, std::function<void()> onInitialized) {
    UpdateConsent(consent);
    const bool ok = StandIn::Outcomes(0).initializeSucceeds;
    StandIn::Callback([ok, onInitialized = std::move(onInitialized)] {
        // Set before the callback, so that a load requested inside onInitialized already finds the
        // network initialised.
        gInitialized = ok;
        if (ok && onInitialized) onInitialized();
    });
}

bool NetworkA::initialized() { return gInitialized; }

AdConsent NetworkA::consent() {
    std::lock_guard lock(gConsentMutex);
    return gConsent;
}

void NetworkA::UpdateConsent(AdConsent consent) {
    std::lock_guard lock(gConsentMutex);
    gConsent = consent;
}

void NetworkA::LoadInterstitial(const std::string& unitId, FullScreenLoaded loaded) {
    Load(AdKind::Interstitial, unitId, std::move(loaded));
}

void NetworkA::LoadRewarded(const std::string& unitId, FullScreenLoaded loaded) {
    Load(AdKind::Rewarded, unitId, std::move(loaded));
}

void NetworkA::ResetForTests() {
    // A queued Initialize job could otherwise set the flag again after the reset.
    StandIn::WaitIdle();
    gInitialized = false;
    UpdateConsent({});
}

}  // namespace platform::ads
