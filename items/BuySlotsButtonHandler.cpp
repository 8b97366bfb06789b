#include "items/BuySlotsButtonHandler.h"

#include <cmath>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/ItemLinks.h"
#include "items/ScreenMessage.h"
#include "persistence/FileManager.h"
#include "player/AttributeNames.h"
#include "player/Unit.h"

using namespace engine;

int BuySlotsButtonHandler::UsableSlotCount(int recorded) {
    return recorded >= kDefaultSlots && recorded <= kMostSlots ? recorded : kDefaultSlots;
}

void BuySlotsButtonHandler::Awake() {
    expandCost = {{10, 50.0f},   {15, 100.0f},  {20, 200.0f},  {25, 400.0f},   {30, 800.0f},  {35, 1600.0f},
                  {40, 3200.0f}, {45, 6400.0f}, {50, 12800.0f}, {55, 25600.0f}, {60, 51200.0f}};
    currentStage = 0;
    const int slots = UsableSlotCount(FileManager::GetPlayerStatsFromFile().inventoryItemsCount);
    auto price = expandCost.find(slots);
    // A slot count without a price (past 60 slots, or one the table does not list) is not for
    // sale: the button goes away rather than offering a price it does not have.
    if (price == expandCost.end()) {
        Hide();
        return;
    }
    SetOffered(true);
    currentCost = price->second;
    ShowPrice();
}

void BuySlotsButtonHandler::ShowPrice() {
    if (Text* t = priceText.get()) t->text = "EXPAND " + std::to_string(static_cast<long long>(std::lround(currentCost)));
}

void BuySlotsButtonHandler::SetOffered(bool offered) {
    offered_ = offered;
    if (auto* button = GetComponent<Button>()) button->interactable = offered;
}

void BuySlotsButtonHandler::Hide() {
    SetOffered(false);
    gameObject()->SetActive(false);
}

void BuySlotsButtonHandler::AddSlots() {
    if (!offered_) return;
    Unit* payer = FPSController.get();
    if (!payer || !payer->ModifyCoins(-currentCost)) {
        Log::Info("dont enough money to add slots");
        ScreenMessage::Show("Not enough coins: " + std::to_string(static_cast<long long>(std::lround(currentCost))) +
                            " coins buy " + std::to_string(upgradeSlotsCount) + " more slots");
        return;
    }
    CreateSlots();
    ++currentStage;
    currentCost *= static_cast<float>(upgradeCostMult);
    ShowPrice();

    // The coins paid and the slots bought go into the record together: saving the slots alone
    // would give them away to a player who quits before the next save.
    PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    stats.inventoryItemsCount = UsableSlotCount(stats.inventoryItemsCount) + upgradeSlotsCount;
    stats.coins = static_cast<int>(std::lround(payer->GetAttribute(AttributeNames::Coins)));
    FileManager::SavePlayerStats(stats);
    if (!expandCost.contains(stats.inventoryItemsCount))
        Hide();
    else if (currentStage >= upgradeStageCount)
        SetOffered(false);
    if (ItemLinks::passTaskCheck) ItemLinks::passTaskCheck(13);
}

void BuySlotsButtonHandler::CreateSlots() {
    GameObject* slotTemplate = inventorySlot.get();
    Transform* holder = slotsHolder.get();
    if (!slotTemplate || !holder) return;
    for (int i = 0; i < upgradeSlotsCount; ++i) {
        GameObject* copy = Instantiate(slotTemplate, holder);
        copy->set_name(slotTemplate->name());
        copy->SetActive(true);
    }
}
