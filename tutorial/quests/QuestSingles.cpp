#include "tutorial/quests/QuestSingles.h"

#include "building/JunctionManager.h"
#include "building/construction/ConstructionTool.h"
#include "creatures/SharkController.h"
#include "engine/core/Find.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_Item.h"
#include "player/Unit.h"
#include "tutorial/PanelActivity.h"
#include "tutorial/TutorialController.h"

using namespace engine;

namespace {
constexpr int kWater = 14, kFood = 11, kSpear = 40;

void CloseInventory() {
    if (PanelActivity* panels = PanelActivity::Instance()) panels->HideInventory();
}
}  // namespace

// --- Quest3: drink and eat ---

void Quest3::Awake() {
    TutorialQuest::Awake();
    Subscribe(this, GameEvents::ITEM_CONSUME_EQUIP, &Quest3::OnConsume);
}

void Quest3::OnConsume(Component*, const std::any& param) {
    if (const int* id = std::any_cast<int>(&param)) lastConsumed_ = *id;
}

void Quest3::BeginQuest() {
    handObj0 = PlaceUnder(0, -45.0f);
    if (TutorialController* controller = Controller()) handObj1 = PlaceOn(1, controller->GetInventorySlot(kWater));
    handObj2 = PlaceUnder(2);
}

void Quest3::PassTask() {
    // The first task is the water, the second the food: the report says only that something
    // filling was used, so the last use decides. A report with no use seen (the developer's key)
    // passes as it comes.
    const int wanted = tasksPassed == 0 ? kWater : kFood;
    if (lastConsumed_ >= 0 && lastConsumed_ != wanted) return;
    lastConsumed_ = -1;
    if (tasksPassed++ == 0) {
        // The panel moves on to the meal; without it the player reads the drink's line still.
        QuestNotification(1);
        Invoke("UseFood", [this] {
            if (isQuestPass) return;
            Remove(handObj1);
            Remove(handObj2);
            if (TutorialController* controller = Controller()) handObj3 = PlaceOn(3, controller->GetInventorySlot(kFood));
            handObj4 = PlaceUnder(4);
        }, kFoodDelay);
        return;
    }
    PassQuest();
}

void Quest3::DestroyResource() {
    CancelInvoke("UseFood");
    for (Ref<GameObject>* hint : {&handObj0, &handObj1, &handObj2, &handObj3, &handObj4}) Remove(*hint);
    CloseInventory();
}

// --- Quest5: the spear to the hotbar ---

void Quest5::BeginQuest() {
    handObj0 = PlaceUnder(0, -135.0f);
    if (TutorialController* controller = Controller()) handObj1 = PlaceOn(1, controller->GetInventorySlot(kSpear));
}

void Quest5::PassTask() {
    if (tasksPassed++ == 0) {
        QuestNotification(1);
        canvasArrowobj = PlaceUnder(2, -135.0f);
        return;
    }
    PassQuest();
}

void Quest5::DestroyResource() {
    Remove(handObj0);
    Remove(handObj1);
    Remove(canvasArrowobj);
    CloseInventory();
}

// --- Quest6 and Quest8: equip a tool and use it ---

void ToolQuest::Awake() {
    TutorialQuest::Awake();
    Subscribe(this, EventNames::OnToolItemChange, &ToolQuest::OnItemChange);
}

void ToolQuest::OnItemChange(Component* sender, const std::any& param) {
    if (!dynamic_cast<ConstructionTool*>(sender)) return;
    const auto* block = std::any_cast<JunctionManager*>(&param);
    const UI_Item* item = block && *block ? (*block)->GetComponent<UI_Item>() : nullptr;
    if (!item || item->itemID != item_) return;
    if (TutorialController* controller = TutorialController::Instance()) controller->PassTaskCheck(quest_);
}

void ToolQuest::BeginQuest() {
    TutorialController* controller = Controller();
    if (!controller) return;
    controller->FromInventoryToHotBar(item_, 0);
    handObj = PlaceOn(0, controller->GetHotBarSlot(item_), -135.0f);
}

void ToolQuest::PassTask() {
    if (tasksPassed++ == 0) {
        // The tool is in the hand: the panel says what to do with it.
        QuestNotification(1);
        Remove(handObj);
        handObj = PlaceUnder(1, -135.0f);
        return;
    }
    PassQuest();
}

void ToolQuest::DestroyResource() { Remove(handObj); }

void Quest6::Awake() {
    ToolQuest::Awake();
    Subscribe(this, GameEvents::CREATURE_SCARED, &Quest6::OnScared);
}

void Quest6::OnScared(Component*, const std::any&) {
    if (TutorialController* controller = TutorialController::Instance()) controller->PassTaskCheck(quest_, 1);
}

void Quest6::BeginQuest() {
    ToolQuest::BeginQuest();
    // The sharks hold each phase long while the player learns the spear.
    for (SharkController* shark : FindObjectsOfType<SharkController>()) {
        shark->BeganTutorial();
        shark->SetState(SharkController::SharkState::SwimTransition);
    }
}

void Quest6::PassQuest() {
    const bool passed = isQuestPass;
    ToolQuest::PassQuest();
    if (passed) return;
    for (SharkController* shark : FindObjectsOfType<SharkController>()) shark->EndTutorial();
}

// --- Quest12: the bottle ---

void Quest12::PassQuest() {
    const bool passed = isQuestPass;
    Quest2::PassQuest();
    if (passed) return;
    if (Unit* unit = FindObjectOfType<Unit>()) unit->Affect("Coins", kCoins);
}

void Quest12::DestroyResource() {
    QuestNotification(1);
    Quest2::DestroyResource();
}

// --- Quest13: more slots ---

void Quest13::BeginQuest() {
    handObj0 = PlaceUnder(0, -45.0f);
    handObj1 = PlaceUnder(1, -45.0f);
}

void Quest13::PassTask() {
    ++tasksPassed;
    PassQuest();
}

void Quest13::DestroyResource() {
    Remove(handObj0);
    Remove(handObj1);
    CloseInventory();
}

// --- Quest26: the first trip ---

void Quest26::BeginQuest() {
    Transform* parent = Parent(0);
    if (!parent)
        if (GameObject* marker = GameObject::Find(kIslandMarker)) parent = marker->transform();
    if (!parent) return;
    arrowObj = PlaceAbove(0, parent->position(), 10.0f, transform()->rotation());
    if (GameObject* arrow = arrowObj.get()) {
        Transform* t = arrow->transform();
        t->set_localScale(t->localScale() * 10.0f);
    }
}

void Quest26::PassTask() {
    ++tasksPassed;
    PassQuest();
}

void Quest26::DestroyResource() { Remove(arrowObj); }
