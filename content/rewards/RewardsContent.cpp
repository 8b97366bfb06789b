#include "content/rewards/RewardsContent.h"

#include <string>

#include "content/rewards/AdPanel.h"
#include "content/ui/UiParts.h"
#include "crafting/CraftingLinks.h"
#include "crafting/ItemPreviewController.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "items/UI_Inventory.h"
#include "engine/core/MainThread.h"
#include "menus/MenuHooks.h"
#include "platform/ads/AdStandIn.h"
#include "rewards/AdmobAds.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/DeveloperCodes.h"
#include "rewards/InternetConnection.h"
#include "rewards/RateUs.h"
#include "rewards/RewardButtonScript.h"
#include "rewards/TimeManager.h"
#include "rewards/admanager.h"

using namespace engine;

namespace content {
namespace {

constexpr Vector4 kPanel{0.04f, 0.07f, 0.09f, 0.6f};
constexpr Vector4 kButton{0.12f, 0.36f, 0.44f, 0.95f};
constexpr Vector4 kTextColor{1, 1, 1, 1};

// The panels' texts here are opaque white, centred unless told.
Text* Caption(GameObject* go, std::string_view value, int size, TextAnchor alignment = TextAnchor::MiddleCenter,
              const Vector4& color = kTextColor) {
    return AddText(go, value, size, alignment, color);
}

// The pivot is the button's middle, so `position` runs from the anchor to the centre of the
// button, not to its edge.
Button* TextButton(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 position,
                   const std::string& caption) {
    return AddCaptionButton(UiObject(name, parent, anchor, {0.5f, 0.5f}, size, position), "", kButton, caption, 24, kTextColor);
}

// Advertisements in the window: shown on the panel, one at a time. Headless runs decline, so the
// stand-ins end their showings at once.
bool PresentInWindow(platform::ads::AdKind kind, std::function<void(platform::ads::ShowOutcome)> finished) {
    // On false `finished` has not been called and stays the caller's to settle; on true the posted
    // task passes it on.
    if (Application::isHeadless()) return false;
    // The panel is looked up when the task runs, since it may be destroyed between the post and
    // then; in that case the showing still ends, as failed. The captured callback is const inside
    // this lambda, so Open receives a copy.
    MainThread::Post([kind, finished = std::move(finished)] {
        if (AdPanel* panel = AdPanel::instance.get()) panel->Open(kind, finished);
        else finished(platform::ads::ShowOutcome::FailedToShow);
    });
    return true;
}

void BuildAdCanvas() {
    // AdPanel's Awake keeps the canvas across scenes, so a later scene finds the instance here and
    // builds no second one.
    if (AdPanel::instance.get()) return;
    GameObject* canvasObject = GameObject::Create(kAdCanvas);
    canvasObject->AddComponent<RectTransform>();
    // Above every menu and the HUD.
    canvasObject->AddComponent<Canvas>()->sortingOrder = 100;
    // The component sits on the canvas object and not on the panel it shows, so it stays active
    // and keeps its instance while the panel is hidden.
    auto* ads = canvasObject->AddComponent<AdPanel>();

    GameObject* panel = FillParent("Advertisement", canvasObject->transform());
    AddImage(panel, "", {0.05f, 0.05f, 0.08f, 0.97f}, Pointer::Catches);
    ads->title = Caption(UiObject("Title", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {1100, 80}, {0, 120}),
                       "Advertisement", 40);
    ads->countdown = Caption(UiObject("Countdown", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 60}, {0, 20}),
                           "", 32, TextAnchor::MiddleCenter, {1.0f, 0.93f, 0.62f, 1});
    // Measured from the top-right corner: the centre is 100 in and the width 140, so the button
    // spans 30 to 170 from the right edge, and 32 to 88 from the top.
    Button* close = TextButton("Close", panel->transform(), {1, 1}, {140, 56}, {-100, -60}, "Close");
    close->onClick.AddPersistentListener(ads, &AdPanel::Close);
    ads->panel = panel;
    panel->SetActive(false);

    // The rating prompt lives here too, so its count runs across visits to the main menu.
    auto* rate = canvasObject->AddComponent<RateUs>();
    GameObject* window = UiObject("RateUsWindow", canvasObject->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {720, 220}, {0, 0});
    AddImage(window, "", {0.04f, 0.07f, 0.09f, 0.95f}, Pointer::Catches);
    Caption(UiObject("Question", window->transform(), {0.5f, 1}, {0.5f, 1}, {680, 110}, {0, -10}),
          "Enjoying the raft? Rate it in the store.", 28);
    // Both buttons end in No; this one calls Yes before it. The Ref is tested at the click because
    // the lambda may outlive the component.
    TextButton("Rate", window->transform(), {0.5f, 0}, {200, 56}, {-120, 50}, "Rate")
        ->onClick.AddPersistentListener([ref = Ref<RateUs>(rate)] {
            if (RateUs* r = ref.get()) {
                r->Yes();
                r->No();
            }
        });
    TextButton("Later", window->transform(), {0.5f, 0}, {200, 56}, {120, 50}, "Later")
        ->onClick.AddPersistentListener(rate, &RateUs::No);
    rate->_rateUsWindow = window;
    window->SetActive(false);
}

// Each hook is a plain assignment, so running this again for another scene replaces the functions
// instead of stacking them.
void InstallHooks() {
    MenuHooks::showGenericVideoAd = [] {
        if (admanager* ads = admanager::instance.get()) ads->ShowGenericVideoAd();
    };
    // Without an ad manager the answer is false, the same as when the manager itself returns
    // false.
    CraftingLinks::showRewardedAd = [](int kind) {
        admanager* ads = admanager::instance.get();
        return ads && ads->ShowRewardedVideAdGeneric(kind);
    };
    CraftingLinks::reportEvent = [](std::string_view category, std::string_view label) {
        AnalyticsManager::Report(category, label);
    };
    CraftingLinks::isNetworkAvailable = [] { return InternetConnection::isConnected(); };
    // The reward goes to whichever preview exists when the hook is called; with none, the call
    // does nothing. The event carries no sender and an amount of 1.
    admanager::boostReward = [] {
        if (ItemPreviewController* preview = ItemPreviewController::instance.get())
            preview->HandleUserEarnedReward(nullptr, RewardEventArgs{1, "Reward"});
    };
    // The menu's consent question answers both: personalised advertising and the sale of data.
    MenuHooks::consentAnswered = [](bool agreed) {
        if (AdmobAds* ads = AdmobAds::instance.get()) {
            ads->SetUserConsent(agreed);
            ads->SetCCPAConsent(agreed);
        }
    };
    platform::ads::StandIn::SetPresenter(PresentInWindow);
}

// Creates a named object carrying T unless one exists. The `true` widens the search to inactive
// objects, so a service that is switched off is not doubled.
template <class T>
void Service(const char* name) {
    if (FindObjectOfType<T>(true)) return;
    GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

// The canvas is built before the hooks so that the presenter has a panel to open; without one
// PresentInWindow would report FailedToShow. A repeated call adds no second service or canvas.
void BuildRewardServices() {
    TimeManager::Instance();
    Service<AdmobAds>("AdmobAds");
    Service<admanager>("admanager");
    Service<AnalyticsManager>("AnalyticsManager");
    Service<WebAnalytics>("WebAnalytics");
    BuildAdCanvas();
    InstallHooks();
}

// The RateUs component lives on the advertisement canvas, so this does nothing until
// BuildRewardServices has run.
void OfferRating() {
    if (RateUs* rate = FindObjectOfType<RateUs>(true)) rate->ShowRateUsWindow();
}

GameObject* BuildShellsButton(Transform* canvas) {
    if (!canvas) return nullptr;
    // Under the coin counter (52 high, 24 in from the top-right corner).
    const Vector2 size{180, 64};
    // The coin counter ends at 24 + 52 = 76 from the top, so starting at 88 leaves a gap of 12.
    GameObject* go = UiObject(kShellsButton, canvas, {1, 1}, {1, 1}, size, {-24, -88});
    Button* button = AddButton(go, "", kButton);
    auto* reward = go->AddComponent<RewardButtonScript>();
    // Four captions share the button, one in each corner. Two rows of 30 with a margin of 2 above
    // and below fill the height of 64 exactly. RewardButtonScript is given the two left ones, the
    // count and the timer; the right ones are fixed text.
    GameObject* count = UiObject("Shells", go->transform(), {0, 1}, {0, 1}, {size.x - 16, 30}, {8, -2});
    reward->textShells = Caption(count, "0", 22, TextAnchor::MiddleLeft, {1.0f, 0.93f, 0.62f, 1});
    Caption(UiObject("Label", go->transform(), {1, 1}, {1, 1}, {120, 30}, {-8, -2}), "shells", 18, TextAnchor::MiddleRight);
    GameObject* timer = UiObject("Timer", go->transform(), {0, 0}, {0, 0}, {size.x - 16, 30}, {8, 2});
    reward->timerText = Caption(timer, "", 20, TextAnchor::MiddleLeft);
    Caption(UiObject("Hint", go->transform(), {1, 0}, {1, 0}, {110, 30}, {-8, 2}), "+1 ad", 18, TextAnchor::MiddleRight);
    button->onClick.AddPersistentListener(reward, &RewardButtonScript::GetReward);
    return go;
}

// The field starts 160 from the top, 8 below the shells button, which ends at 88 + 64 = 152. The
// inventory pointer is handed to the field as it is, without a null check here.
GameObject* BuildDeveloperCodeField(Transform* canvas, UI_Inventory* inventory) {
    if (!canvas) return nullptr;
    // Top right under the coins and shells, clear of the tutorial panel and the loot lines on the
    // left; built before the inventory panel, which covers it while open.
    GameObject* go = UiObject(kDeveloperCodeField, canvas, {1, 1}, {1, 1}, {320, 44}, {-24, -160});
    AddImage(go, "", kPanel, Pointer::Catches);
    auto* field = go->AddComponent<DeveloperCodeField>();
    field->text = Caption(FillParent("Text", go->transform(), 8), "Developer code", 22, TextAnchor::MiddleLeft);
    field->inventory = inventory;
    // The button shares the object with the background image, so a click anywhere on the field
    // calls Focus.
    go->AddComponent<Button>()->onClick.AddPersistentListener(field, &DeveloperCodeField::Focus);
    return go;
}

}  // namespace content
