#pragma once
// The inventory's expand button: buys upgradeSlotsCount more slots for coins. The price comes
// from a table by the current slot count (10 → 50 coins, doubling every 5 slots up to 60 →
// 51200); expansion is offered only while the slot count has a price, and the button's object
// is hidden once it has none (past 60 slots). Each purchase adds slot objects under the slot
// holder (the inventory adopts them before it stores anything), raises the price by
// upgradeCostMult and writes the new slot count and the coins left to the player record in one
// save. After upgradeStageCount purchases in a scene the button stays but cannot be pressed.
// A recorded slot count out of range (below the smallest inventory or above the most the game
// builds) is read as the default count, here and where the slots are built (UsableSlotCount).
// A purchase the player cannot pay says so on the screen message line (ScreenMessage).
#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "player/Unit.h"

class BuySlotsButtonHandler : public engine::Component {
public:
    static constexpr int kDefaultSlots = 10;    // a new game's inventory, and the smallest one
    static constexpr int kMostSlots = 120;      // the most slots the game builds
    // The slot count a recorded `inventoryItemsCount` stands for: itself from kDefaultSlots to
    // kMostSlots, kDefaultSlots otherwise.
    static int UsableSlotCount(int recorded);

    engine::Ref<engine::GameObject> inventorySlot;   // the slot template
    engine::Ref<engine::Transform> slotsHolder;      // the inventory's slotGOHolder
    engine::Ref<Unit> FPSController;                 // pays the coins
    int upgradeSlotsCount = 5;                       // slots added per purchase
    int upgradeStageCount = 10;                      // purchases allowed per scene
    float upgradeCost = 0.0f;                        // not consulted
    int upgradeCostMult = 2;                         // price multiplier per purchase
    engine::Ref<engine::Text> priceText;
    int currentStage = 0;
    float currentCost = 0.0f;
    std::map<int, float> expandCost;                 // slot count → price in coins

    // Builds the price table and shows the price for the saved slot count (or hides the button).
    void Awake() override;

    // The button's click: takes the price from the player ("dont enough money to add slots" in
    // the log when it cannot be paid), adds the slots and saves slots and coins together.
    void AddSlots();
    // Adds upgradeSlotsCount slot copies without charging.
    void CreateSlots();
    // Whether a purchase is on offer now.
    bool Offered() const { return offered_; }

private:
    void ShowPrice();
    void SetOffered(bool offered);
    void Hide();
    bool offered_ = false;
};
