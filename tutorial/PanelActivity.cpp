/*
 * Opens and closes the inventory and crafting panels and advances the tutorial when they open.
 * Awake places callbacks in static links that find the component anew at each call; OnDestroy
 * empties those links and removes the scene listener. The stored quest number decides which slot,
 * task report or recipe follows. A panel's own component is preferred, and the panel object is
 * switched directly without one.
 */
#include "tutorial/PanelActivity.h"

#include "crafting/CraftingLinks.h"
#include "crafting/showcraftbutton.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "items/ItemLinks.h"
#include "items/UI_Inventory.h"
#include "persistence/FileManager.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialScenes.h"

using namespace engine;

int PanelActivity::CraftRecipeFor(int quest) {
    for (const auto& row : kCraftRecipes)
        if (row[0] == quest) return row[1];
    return -1;
}

PanelActivity* PanelActivity::Instance() {
    if (PanelActivity* p = instance.get()) return p;
    instance = FindObjectOfType<PanelActivity>();
    return instance.get();
}

void PanelActivity::Awake() {
    if (!instance) instance = this;
    ItemLinks::showInventory = [] {
        if (PanelActivity* p = Instance()) p->ShowInventory();
    };
    CraftingLinks::craftShown = [] {
        if (PanelActivity* p = Instance()) p->StartCoroutine(p->ShowCraft());
    };
    // The listener holds a Ref instead of a bare this, so a scene load after the component is gone
    // finds null and does nothing.
    sceneListener_ = SceneManager::AddSceneLoadedListener([ref = Ref<PanelActivity>(this)](const std::string&) {
        if (PanelActivity* p = ref.get()) p->ShowTravel(true);
    });
}

void PanelActivity::Start() { ShowTravel(false); }

void PanelActivity::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
    ItemLinks::showInventory = nullptr;
    CraftingLinks::craftShown = nullptr;
    if (sceneListener_ >= 0) SceneManager::RemoveSceneLoadedListener(sceneListener_);
}

void PanelActivity::ShowTravel(bool shown) {
    // BackLoad gates the whole group: with it unset, TravelTimer and PanelIslands keep their state
    // even if they are assigned.
    if (!BackLoad) return;
    for (auto* ref : {&BackLoad, &TravelTimer, &PanelIslands})
        if (GameObject* go = ref->get()) go->SetActive(shown);
}

void PanelActivity::ShowTravelControllerObjects() { ShowTravel(true); }

bool PanelActivity::InventoryShown() const {
    GameObject* panel = inventoryPanel.get();
    return panel && panel->activeSelf();
}

void PanelActivity::ShowInventory(bool) {
    // ToggleIn serves both opening and closing, so without this check a second request to open
    // would go to the toggle again.
    if (InventoryShown()) return;
    if (UI_Inventory* inv = inventory.get())
        inv->ToggleIn();
    else if (GameObject* panel = inventoryPanel.get())
        panel->SetActive(true);
}

void PanelActivity::ShowInventory() {
    ShowInventory(true);
    // In other quests the flag stays set: opened in quest 4, the panel changes nothing here, and
    // the first opening in quest 5 still reports.
    if (!TutorialController::IsQuestBegin || !isFirstOnInventory) return;
    TutorialController* controller = TutorialController::Instance();
    if (!controller) return;
    const int quest = StoredQuest();
    if (quest == 3) {
        controller->GetInventorySlot(14);
        isFirstOnInventory = false;
    } else if (quest == 5) {
        controller->PassTaskCheck(5);
        isFirstOnInventory = false;
    }
}

void PanelActivity::HideInventory() {
    if (!InventoryShown()) return;
    if (UI_Inventory* inv = inventory.get())
        inv->ToggleIn();
    else if (GameObject* panel = inventoryPanel.get())
        panel->SetActive(false);
}

Routine PanelActivity::ShowCraft() {
    // Read before the wait, so the recipe fits the quest that stood when the routine started:
    // quest 4 selects 40, quest 5 has no row and selects nothing.
    const int quest = StoredQuest();
    co_await Wait(kCraftSelectDelay);
    // Only the ocean scene runs the crafting quests.
    if (SceneManager::activeSceneName() != kTutorialOceanScene) co_return;
    const int recipe = CraftRecipeFor(quest);
    if (recipe < 0) co_return;
    if (TutorialController* controller = TutorialController::Instance()) controller->GetCraftSlot(recipe);
}

void PanelActivity::HideCraft() {
    if (showcraftbutton* button = craftButton.get()) return button->Close();
    if (GameObject* panel = craftPanel.get()) panel->SetActive(false);
}
