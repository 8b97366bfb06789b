/*
 * Runs the crafting, building and station quests from item ids given at construction. Event
 * handlers filter by item and send PassTaskCheck to the controller instead of calling PassTask
 * themselves, so the controller decides whether a report counts. PassTask then picks the step from
 * the task count, swaps hints and shows the next line, and the last step calls PassQuest, which
 * clears the hints through DestroyResource.
 */
#include "tutorial/quests/QuestFamilies.h"

#include "building/JunctionManager.h"
#include "building/construction/ConstructionTool.h"
#include "crafting/UI_CraftBuildingContainer.h"
#include "equipment/MultiButtonHandle.h"
#include "equipment/UpdateImageRequest.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_Item.h"
#include "tutorial/PanelActivity.h"
#include "tutorial/TutorialController.h"

using namespace engine;

namespace {

void CloseCraft() {
    if (PanelActivity* panels = PanelActivity::Instance()) panels->HideCraft();
}

// The item id a block handed by the construction tool carries, or -1.
int BlockItem(const std::any& param) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing; a
    // null block pointer inside is tested separately.
    const auto* block = std::any_cast<JunctionManager*>(&param);
    if (!block || !*block) return -1;
    const UI_Item* item = (*block)->GetComponent<UI_Item>();
    return item ? item->itemID : -1;
}

}  // namespace

// --- Crafting ---

void CraftQuest::BeginQuest() {
    handObj0 = PlaceUnder(0, -135.0f);
    // Only the template comes from hint 1; its parent is the recipe slot the controller finds for
    // the item at run time.
    if (TutorialController* controller = Controller()) handObj1 = PlaceOn(1, controller->GetCraftSlot(item_));
    handObj2 = PlaceUnder(2, 225.0f);
}

void CraftQuest::PassTask() {
    ++tasksPassed;
    PassQuest();
}

void CraftQuest::DestroyResource() {
    Remove(handObj0);
    Remove(handObj1);
    Remove(handObj2);
    CloseCraft();
}

// --- Building ---

void BuildQuest::Awake() {
    TutorialQuest::Awake();
    Subscribe(this, EventNames::OnToolItemChange, &BuildQuest::OnItemChange);
    Subscribe(this, EventNames::OnBlockConstruct, &BuildQuest::OnConstruct);
}

void BuildQuest::BeginQuest() {
    if (craftSteps_) {
        handObj = PlaceUnder(0, -135.0f);
        if (TutorialController* controller = Controller()) handObj1 = PlaceOn(1, controller->GetCraftSlot(item_));
        handObj2 = PlaceUnder(2, 225.0f);
    } else if (TutorialController* controller = Controller()) {
        controller->FromInventoryToHotBar(item_, 0);
        handObj = PlaceOn(0, controller->GetHotBarSlot(item_), -135.0f);
    }
    // Armed again here because a matching selection before the begin would already have cleared
    // this flag.
    isFirstBuild = true;
    isFirstConstruct = true;
}

void BuildQuest::RemoveCraftHints() {
    Remove(handObj);
    Remove(handObj1);
    Remove(handObj2);
}

void BuildQuest::OnHotBar() {
    if (isQuestPass) return;
    RemoveCraftHints();
    CloseCraft();
    if (TutorialController* controller = Controller()) {
        // The move comes first because the slot is then looked up by item; PlaceOn places nothing
        // if that lookup gives null.
        controller->FromInventoryToHotBar(item_, 0);
        handObj = PlaceOn(3, controller->GetHotBarSlot(item_), -135.0f);
    }
}

void BuildQuest::PassTask() {
    // Without the crafting steps the first task is the selection.
    const int task = tasksPassed++ + (craftSteps_ ? 0 : 1);
    // Each step but the last moves the panel on to the next line (the quest's lines skip the
    // crafting when it has none, as its tasks do).
    if (task < 2) QuestNotification(tasksPassed);
    if (task == 0) {
        Invoke("OnHotBar", [this] { OnHotBar(); }, kHotBarDelay);
    } else if (task == 1) {
        RemoveCraftHints();
        handObj = PlaceUnder(craftSteps_ ? 4 : 1, -135.0f);
    } else {
        PassQuest();
    }
}

void BuildQuest::DestroyResource() {
    // Stops a pending hotbar step: OnHotBar checks only the pass flag, so a quest cleared without
    // passing would otherwise get a new hand.
    CancelInvoke("OnHotBar");
    RemoveCraftHints();
}

void BuildQuest::OnItemChange(Component* sender, const std::any& param) {
    if (!dynamic_cast<ConstructionTool*>(sender) || !isFirstBuild || BlockItem(param) != item_) return;
    isFirstBuild = false;
    if (TutorialController* controller = TutorialController::Instance()) controller->PassTaskCheck(quest_);
}

void BuildQuest::OnConstruct(Component*, const std::any& param) {
    if (!isFirstConstruct || StoredQuest() != quest_ || BlockItem(param) != item_) return;
    TutorialController* controller = TutorialController::Instance();
    if (!controller) return;
    // Cleared only once a controller is found, so after a build seen without one a later build can
    // still report.
    isFirstConstruct = false;
    controller->PassTaskCheck(quest_, 1);
}

// --- Stations ---

void StationQuest::Awake() {
    TutorialQuest::Awake();
    Subscribe(this, GameEvents::MULTIBUTTON_CLICK, &StationQuest::OnClick);
}

void StationQuest::BeginQuest() {
    if (GameObject* plot = GameObject::Find("Plot")) {
        Transform* t = plot->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            Transform* child = t->GetChild(i);
            const UI_Item* item = child->gameObject()->GetComponent<UI_Item>();
            // The first matching child gets the arrow; with no match, or no Plot, the quest begins
            // with the hand alone.
            if (!item || item->itemID != station_) continue;
            arrowObj = PlaceAbove(0, child->position(), 1.3f, transform()->rotation());
            break;
        }
    }
    handObj = PlaceUnder(1, -135.0f);
}

void StationQuest::OnClick(Component*, const std::any& param) {
    const UpdateImageRequest* request = MultiButtonHandle::RequestFrom(param);
    if (!request) return;
    // The request is a copy made for the press: keep only what it points at.
    Ref<Object> target = request->additions;
    Invoke("StationClick", [this, target] {
        auto* station = dynamic_cast<UI_CraftBuildingContainer*>(target.get());
        // Tested when the delay ends, so several presses within 0.1 s still report once, and a
        // press on anything else leaves the flag set.
        if (!isFirstClick || !station) return;
        const UI_Item* item = station->GetComponent<UI_Item>();
        if (!item || item->itemID != station_) return;
        isFirstClick = false;
        if (TutorialController* controller = TutorialController::Instance()) controller->PassTaskCheck(quest_);
    }, kClickDelay);
}

void StationQuest::PassTask() {
    const int task = tasksPassed++;
    if (task < 2) QuestNotification(tasksPassed);
    if (task == 0) {
        if (TutorialController* controller = Controller()) handObj1 = PlaceOn(2, controller->GetCraftFoodSlot(product_, panel_));
        handObj2 = PlaceUnder(3);
    } else if (task >= 2) {
        PassQuest();
    }
}

void StationQuest::DestroyResource() {
    Remove(arrowObj);
    Remove(handObj);
    Remove(handObj1);
    Remove(handObj2);
    CloseCraft();
}
