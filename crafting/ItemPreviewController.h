#pragma once
// The crafting panel's preview: the selected recipe (icon, title, description, ingredient rows,
// crafting time and time left) and one button whose label is its state:
//   "CRAFT"     starts the selected recipe (only while it can be afforded and its tab's queue and
//               target have room; checked on every press and every frame);
//   "ADD BOOST" while the tab crafts: a rewarded advertisement shortens the time left;
//   "GRAB"      a finished craft waits (in a station's slots, or in the tab when the inventory
//               had no room): moves it into the inventory, leaving what does not fit.
// The coin button finishes the tab's craft at once for 30 coins.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ResourceNeedController;
class UI_Crafting;
class UI_Inventory;
class UI_CraftItemUI;
class UI_CraftInfo;

// What the advertising layer reports with a watched rewarded advertisement.
struct RewardEventArgs {
    double Amount = 0;
    std::string Type;
};

class ItemPreviewController : public engine::Component {
public:
    static constexpr const char* kCraft = "CRAFT";
    static constexpr const char* kAddBoost = "ADD BOOST";
    static constexpr const char* kGrab = "GRAB";
    static constexpr int kCoinFinishPrice = 30;

    engine::Ref<engine::Image> Preview;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Description;
    engine::Ref<ResourceNeedController> need;
    engine::Ref<engine::Button> multiButton;
    engine::Ref<engine::Button> boostButton;
    engine::Ref<engine::Text> craftTime;
    engine::Ref<engine::Text> boostCost;
    engine::Ref<UI_Crafting> crafting;
    engine::Ref<UI_Inventory> inventory;
    engine::Ref<engine::GameObject> panelNoInternet;
    static inline engine::Ref<ItemPreviewController> instance;
    engine::Ref<engine::Text> multiButtonText;
    engine::Ref<UI_CraftItemUI> selected;
    bool rewardShown = false;
    engine::Ref<UI_CraftInfo> currentInfo;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    UI_CraftInfo* CurrentInfo() const { return currentInfo.get(); }
    // Stores the tab and redraws.
    void SetCurrentInfo(UI_CraftInfo* info);
    // Selects a recipe, unless the shown tab is busy (crafting, or holding a finished craft).
    void SelectItem(UI_CraftItemUI* item);
    void UpdateView();
    // Whether the selected recipe can be crafted now.
    bool CheckCraftAvailible();
    void MultiButtonHandle();
    void BoostButtonHandle();
    // Applies an advertisement boost to the tab's craft (by the boost table).
    void Reward();
    void HandleUserEarnedReward(engine::Component* sender, const std::any& args);
    void RequestRewardedAd() {}
    std::string Label() const;

private:
    void SetLabel(const std::string& label);
    void SetBoostInteractable(bool value);
    void SetMultiInteractable(bool value);
    void Craft();
    void Grab();
    void AskForBoost();
    UI_CraftItemUI* Shown() const;
};
