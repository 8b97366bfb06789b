#pragma once
// Chooses the advertising network for each showing by the designer's priority flags and routes a
// watched rewarded advertisement's reward to whoever asked for it: "RewardKey" 0 is the shells
// reward button, 1 the crafting preview's boost; other values grant nothing. The key is stored
// before the showing, so a reward that arrives after a restart still reaches the last asker.
// One instance lives across scene changes. Its calls belong to the game thread.
#include <functional>

#include "engine/core/Component.h"

class admanager : public engine::Component {
public:
    static inline engine::Ref<admanager> instance;
    // What a reward with key 1 does (the crafting boost); installed by the game's content.
    static inline std::function<void()> boostReward;

    bool AdmobPriorityInter = true;
    bool AdmobPriorityRewarded = true;
    bool NetworkBPriorityInter = false;
    bool NetworkBPriorityRewarded = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows an interstitial; false when no network was chosen.
    bool ShowGenericVideoAd();
    // Stores `i` as "RewardKey" and shows a rewarded advertisement; false when no network was
    // chosen (the key stays stored).
    bool ShowRewardedVideAdGeneric(int i);
    // Grants the reward of a watched rewarded advertisement to the receiver under "RewardKey".
    void rewardOfRewardedVideo();
};
