/*
 * Passes requests for advertisements on to AdmobAds, choosing between its two networks, and hands
 * a finished rewarded one to its receiver. The stored "RewardKey" is the only link between the
 * showing and the reward: ShowRewardedVideAdGeneric writes it and rewardOfRewardedVideo reads it
 * back.
 */
#include "rewards/admanager.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "rewards/AdmobAds.h"
#include "rewards/RewardButtonScript.h"

using namespace engine;

void admanager::Awake() {
    if (instance.get() && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void admanager::Start() {
    if (AdmobAds* ads = AdmobAds::instance.get()) {
        ads->requestInterstital();
        ads->loadRewardVideo();
    }
}

void admanager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

bool admanager::ShowGenericVideoAd() {
    AdmobAds* ads = AdmobAds::instance.get();
    if (!ads) return false;
    if (AdmobPriorityInter) {
        if (ads->InterstitialReady()) ads->ShowAdmobInterstitialAd();
        else ads->ShowNetworkBInterstitial();
        // True means a network was asked, not that an advertisement was seen.
        return true;
    }
    if (NetworkBPriorityInter) {
        if (ads->NetworkBInitialized()) ads->ShowNetworkBInterstitial();
        else ads->ShowAdmobInterstitialAd();
        return true;
    }
    return false;
}

bool admanager::ShowRewardedVideAdGeneric(int i) {
    PlayerPrefs::SetInt("RewardKey", i);
    PlayerPrefs::Save();
    AdmobAds* ads = AdmobAds::instance.get();
    if (!ads) return false;
    // With both flags set NetworkB is tried first here, whereas interstitials try Admob first.
    if (NetworkBPriorityRewarded) {
        if (ads->NetworkBInitialized()) ads->ShowNetworkBRewarded();
        else ads->showAdmobRewardedVideoAd();
        return true;
    }
    if (AdmobPriorityRewarded) {
        if (ads->RewardedReady()) ads->showAdmobRewardedVideoAd();
        else ads->ShowNetworkBRewarded();
        return true;
    }
    return false;
}

void admanager::rewardOfRewardedVideo() {
    // With no key stored the reward goes to the shells button.
    switch (PlayerPrefs::GetInt("RewardKey", 0)) {
        case 0:
            if (RewardButtonScript* button = RewardButtonScript::instance.get()) button->Reward();
            break;
        case 1:
            // Calling an empty std::function throws, so without an installed boost the reward is
            // dropped.
            if (boostReward) boostReward();
            break;
        default:
            break;
    }
}
