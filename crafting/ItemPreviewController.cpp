/*
 * Drives the crafting panel from Update, which each frame turns the current tab's State into the
 * button's label and enabled state. The label is then the switch for MultiButtonHandle, which
 * sends a press to Craft, AskForBoost or Grab. Craft makes the selected recipe's tab the
 * currentInfo, takes the ingredients and queues the item. An advertisement's reward comes back
 * through HandleUserEarnedReward, which only raises rewardShown; Update later calls Reward to
 * apply it.
 */
#include "crafting/ItemPreviewController.h"

#include "crafting/CraftingLinks.h"
#include "crafting/CraftingQueue.h"
#include "crafting/ResourceNeedController.h"
#include "crafting/UI_CraftInfo.h"
#include "crafting/UI_CraftItemUI.h"
#include "crafting/UI_CraftItemsHolder.h"
#include "crafting/UI_Crafting.h"
#include "engine/core/Find.h"
#include "engine/log/Log.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/ItemLinks.h"
#include "items/ScreenMessage.h"
#include "items/UI_Inventory.h"
#include "persistence/FileManager.h"
#include "player/Unit.h"

using namespace engine;

void ItemPreviewController::Awake() {
    if (!crafting.get()) crafting = FindObjectOfType<UI_Crafting>(true);
    if (!inventory.get()) inventory = FindObjectOfType<UI_Inventory>(true);
}

void ItemPreviewController::Start() {
    // The first controller to start keeps instance; OnDestroy clears it only when it is the
    // holder, so destroying a second controller leaves the first one reachable.
    if (!instance.get()) instance = this;
    if (Button* b = multiButton.get(); b && !multiButtonText.get())
        if (Transform* label = b->transform()->GetChild(0)) multiButtonText = label->gameObject()->GetComponent<Text>();
    SetBoostInteractable(false);
}

void ItemPreviewController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

std::string ItemPreviewController::Label() const {
    Text* t = multiButtonText.get();
    return t ? t->text : std::string();
}

void ItemPreviewController::SetLabel(const std::string& label) {
    if (Text* t = multiButtonText.get()) t->text = label;
}

void ItemPreviewController::SetBoostInteractable(bool value) {
    if (Button* b = boostButton.get()) b->interactable = value;
}

void ItemPreviewController::SetMultiInteractable(bool value) {
    if (Button* b = multiButton.get()) b->interactable = value;
}

void ItemPreviewController::SetCurrentInfo(UI_CraftInfo* info) {
    currentInfo = info;
    UpdateView();
}

UI_CraftItemUI* ItemPreviewController::Shown() const {
    UI_CraftInfo* info = currentInfo.get();
    // A busy tab's own recipe wins over selected, so the preview and Reward stay on what is being
    // crafted.
    if (info && info->State != CraftInfoState::Clear && info->Item.get()) return info->Item.get();
    return selected.get();
}

void ItemPreviewController::UpdateView() {
    UI_CraftInfo* info = currentInfo.get();
    const bool busy = info && info->State != CraftInfoState::Clear && info->Item.get();
    UI_CraftItemUI* entry = Shown();
    if (!entry) return;
    UI_Item* item = entry->item.get();
    if (item) {
        if (Image* i = Preview.get()) i->sprite = item->itemPreview;
        if (Text* t = Title.get()) t->text = item->name;
        if (Text* t = Description.get()) t->text = item->desc;
    }
    if (ResourceNeedController* n = need.get()) n->Setup(entry->Required);
    if (busy && item)
        if (Text* t = craftTime.get()) t->text = CraftingQueue::FormatTime(item->craftingTime) + "/" + info->ProgressText();
}

void ItemPreviewController::SelectItem(UI_CraftItemUI* item) {
    if (UI_CraftInfo* info = currentInfo.get(); info && info->State != CraftInfoState::Clear) return;
    selected = item;
    SetMultiInteractable(CheckCraftAvailible());
    UpdateView();
}

bool ItemPreviewController::CheckCraftAvailible() {
    UI_CraftItemUI* entry = selected.get();
    UI_Crafting* registry = crafting.get();
    UI_Inventory* inv = inventory.get();
    if (!entry || !registry || !inv) return false;
    UI_CraftItemsHolder* group = entry->Tab.get();
    // A base group is accepted before the tab, item and ingredients are looked at, so Craft has to
    // test its item and tab again.
    if (group && group->IsBase) return true;
    UI_CraftInfo* tab = group ? group->Info.get() : nullptr;
    if (!tab || registry->IsContainerFull(tab) || registry->IsQueueFull(tab) || registry->IsWaiting(tab)) return false;
    UI_Item* item = entry->item.get();
    if (!item) return false;
    // Every flag starts false, so an item that is not craftable reports no ingredient as
    // affordable.
    item->afford.assign(item->resourcesID.size(), false);
    if (!item->isCraftable) return false;
    bool all = true;
    for (size_t i = 0; i < item->resourcesID.size(); ++i) {
        // A missing amount counts as 0 and is met even by an empty stock. The loop runs on after a
        // shortage because afford needs an answer for each ingredient: needs of 2 and 3 against
        // stocks of 1 and 5 give false, true.
        const int amount = i < item->resourcesAmount.size() ? item->resourcesAmount[i] : 0;
        item->afford[i] = inv->CountItem(item->resourcesID[i]) >= amount;
        all = all && item->afford[i];
    }
    return all;
}

void ItemPreviewController::MultiButtonHandle() {
    // Compares against the same constants SetLabel is given, so writing other text into the button
    // would disconnect it. With no text component Label is empty and a press does nothing.
    const std::string label = Label();
    if (label == kCraft) return Craft();
    if (label == kAddBoost) return AskForBoost();
    if (label == kGrab) return Grab();
}

// A press is checked again here, not only when the recipe was selected: the inventory and the
// queue change under a selection (a craft ends, an ingredient is used), and a stale button must
// not take fewer ingredients than the recipe needs.
void ItemPreviewController::Craft() {
    UI_CraftItemUI* entry = selected.get();
    UI_Crafting* registry = crafting.get();
    UI_Inventory* inv = inventory.get();
    if (!entry || !registry || !inv || !CheckCraftAvailible()) {
        SetMultiInteractable(false);
        return;
    }
    UI_CraftItemsHolder* group = entry->Tab.get();
    UI_Item* item = entry->item.get();
    // From here the panel follows the recipe's tab, which is how Update comes to see this craft.
    currentInfo = group ? group->Info.get() : nullptr;
    UI_CraftInfo* info = currentInfo.get();
    if (!info || !item) return;
    UpdateView();
    info->Begin(entry);
    // Stopping at the shorter list takes nothing for an ingredient without an amount, matching the
    // 0 that CheckCraftAvailible assumes.
    for (size_t i = 0; i < item->resourcesID.size() && i < item->resourcesAmount.size(); ++i) {
        UI_Item* ingredient = inv->GetItem(item->resourcesID[i]);
        // Tools listed as ingredients must be at hand but stay in the inventory.
        if (ingredient && ingredient->itemCat != "Equipment") inv->DecreaseItem(item->resourcesID[i], item->resourcesAmount[i]);
    }
    registry->AddItemToQueue(entry->id, info);
    Post(this, GameEvents::ITEM_CRAFT, entry->id);
}

void ItemPreviewController::AskForBoost() {
    Log::Info("Boost asked for the craft in progress");
    // A missing network check counts as connected. Each refusal below returns before the event is
    // reported, so reportEvent counts only advertisements that were accepted for showing.
    if (CraftingLinks::isNetworkAvailable && !CraftingLinks::isNetworkAvailable()) {
        if (GameObject* p = panelNoInternet.get()) p->SetActive(true);
        return;
    }
    if (!CraftingLinks::showRewardedAd) {
        ScreenMessage::Show("Boosts are not available: there is no advertising service");
        return;
    }
    // Success here gives no boost yet; that waits for HandleUserEarnedReward.
    if (!CraftingLinks::showRewardedAd(1)) {
        ScreenMessage::Show("No advertisement can be shown now; try again later");
        return;
    }
    if (CraftingLinks::reportEvent) CraftingLinks::reportEvent("ShowAds", "Reward - Boost");
}

// Everything that fits goes: a slot of 5 whose 3 fit keeps 2, and a slot that stored nothing
// keeps all it held.
void ItemPreviewController::Grab() {
    UI_Crafting* registry = crafting.get();
    UI_Inventory* inv = inventory.get();
    UI_CraftInfo* info = currentInfo.get();
    if (!registry || !inv || !info) return;
    // Items waiting for room go first, and their result starts the flag: false here keeps the tab
    // as it is even if all the slots empty.
    bool everything = registry->DeliverWaiting(info);
    if (BaseContainer* container = registry->GetContainer(info)) {
        auto& slots = container->ContainerSlots();
        auto& stacks = container->StackSlots();
        const int quest = FileManager::GetPlayerStatsFromFile().quest;
        for (size_t i = 0; i < slots.size() && i < stacks.size(); ++i) {
            UI_Item* item = slots[i].get();
            if (!item) continue;
            if (ItemLinks::passTaskCheck) {
                if (quest == 11) ItemLinks::passTaskCheck(11);
                else if (quest == 15) ItemLinks::passTaskCheck(15);
            }
            Post(this, GameEvents::ITEM_GRAB, item->itemID);
            const int stored = inv->PickupItems(item->itemID, stacks[i]);
            stacks[i] -= stored;
            if (stacks[i] <= 0) {
                stacks[i] = 0;
                slots[i] = nullptr;
            } else {
                everything = false;
            }
        }
        container->UpdateContainerUI();
    }
    UpdateView();
    // With something left over, label and tab stay as they are, so a later press can take the
    // rest.
    if (!everything) return;
    SetLabel(kCraft);
    info->Clear();
}

void ItemPreviewController::BoostButtonHandle() {
    UI_Crafting* registry = crafting.get();
    UI_CraftInfo* info = currentInfo.get();
    UI_CraftItemUI* entry = info ? info->Item.get() : nullptr;
    if (!registry || !entry || info->State == CraftInfoState::Done) return;
    Unit* unit = FindObjectOfType<Unit>();
    // Payment is the last test, so a press without a craft or on a finished one costs nothing.
    if (!unit || !unit->ModifyCoins(-static_cast<float>(kCoinFinishPrice))) return;
    registry->FullBoost(entry->item.get(), info);
}

void ItemPreviewController::Reward() {
    UI_Crafting* registry = crafting.get();
    UI_CraftInfo* info = currentInfo.get();
    UI_CraftItemUI* entry = Shown();
    if (!registry || !info || !entry) return;
    UI_Item* item = entry->item.get();
    // The elapsed time, not the time left, picks the row, so it is read before the boost changes
    // it. Without a boost table the boost is 0.
    const float elapsed = registry->GetCraftingTime(item, info);
    const float boost = registry->craftBoostConfig ? registry->craftBoostConfig->GetTimeBoost(elapsed) : 0.0f;
    registry->AddBoost(item, info, boost);
}

void ItemPreviewController::HandleUserEarnedReward(Component*, const std::any& args) {
    rewardShown = true;
    // The pointer form of any_cast yields null on another type instead of throwing; the log then
    // shows 0 and no type. Amount and Type are only logged, as Reward takes its seconds from the
    // boost table.
    const auto* reward = std::any_cast<RewardEventArgs>(&args);
    Log::Info("HandleRewardedAdRewarded event received for " + std::to_string(reward ? reward->Amount : 0.0) + " " +
              (reward ? reward->Type : std::string()));
}

void ItemPreviewController::Update() {
    UI_CraftInfo* info = currentInfo.get();
    UI_Crafting* registry = crafting.get();
    if (!info) {
        // Without a tab there is no state to follow, but the stock can still change, so CRAFT is
        // checked again each frame.
        if (Label() == kCraft) SetMultiInteractable(CheckCraftAvailible());
        return;
    }
    const bool station = info->Type != CraftInfoType::Main;
    const bool waiting = registry && registry->IsWaiting(info);
    if (info->State != CraftInfoState::Clear) {
        switch (info->State) {
            case CraftInfoState::Done:
                SetBoostInteractable(false);
                UpdateView();
                // A finished item that found no room waits in its tab until GRAB or room
                // delivers it, so a main tab stays Done while anything waits.
                if (station || waiting) {
                    SetLabel(kGrab);
                    SetMultiInteractable(true);
                } else {
                    SetLabel(kCraft);
                    info->Clear();
                }
                break;
            case CraftInfoState::Update:
                UpdateView();
                info->State = CraftInfoState::InProgress;
                // The first time text arrives in the same frame as the press: the label
                // follows in that frame rather than one later.
                [[fallthrough]];
            case CraftInfoState::InProgress:
                SetLabel(kAddBoost);
                SetBoostInteractable(true);
                SetMultiInteractable(true);
                break;
            case CraftInfoState::Clear: break;
        }
        if (rewardShown) {
            // Lowered before use, so that one reward is applied once.
            rewardShown = false;
            Reward();
        }
    } else if (Label() != kCraft) {
        SetBoostInteractable(false);
        UpdateView();
        if (station) {
            SetLabel(kGrab);
        } else {
            SetLabel(kCraft);
            info->Clear();
        }
    }
    // Comes last because the code above may just have set CRAFT, and the button must match that
    // label in the same frame.
    if (Label() == kCraft) SetMultiInteractable(CheckCraftAvailible());
}
