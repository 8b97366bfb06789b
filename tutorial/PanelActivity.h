#pragma once
// Opens and closes the inventory and crafting panels for the game and the tutorial, and hooks
// the tutorial into them. The inventory's key and the crafting button and key come through here
// (ItemLinks::showInventory, CraftingLinks::craftShown), so what opens a panel is the same for
// the player and for a quest closing what it opened.
//  - ShowInventory opens the inventory panel (pointer shown, as the key does); then, while a
//    quest is running and isFirstOnInventory is set: in quest 3 the water's slot is selected, in
//    quest 5 the quest is told the panel was opened; either clears the flag.
//  - ShowCraft (after the crafting panel opened): 0.1 s later, in the ocean scene, selects the
//    recipe the running quest is about (kCraftRecipes).
//  - The travel display objects (BackLoad, TravelTimer, PanelIslands) are hidden before the
//    first frame and shown after a scene load or on ShowTravelControllerObjects.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "crafting/showcraftbutton.h"
#include "engine/core/Routine.h"
#include "items/UI_Inventory.h"

class PanelActivity : public engine::Component {
public:
    static constexpr float kCraftSelectDelay = 0.1f;
    // Stored quest → the recipe (item id) the crafting panel selects for it.
    static constexpr int kCraftRecipes[][2] = {{4, 40},  {7, 46},  {9, 12},  {14, 13}, {16, 21}, {17, 23}, {18, 26},
                                               {19, 27}, {20, 42}, {21, 31}, {22, 32}, {23, 30}, {24, 48}};
    // The recipe for stored quest `quest`, or -1.
    static int CraftRecipeFor(int quest);

    bool isFirstOnInventory = true;
    engine::Ref<engine::GameObject> inventoryPanel, craftPanel;
    engine::Ref<UI_Inventory> inventory;            // the panel's own toggle (pointer and preview)
    engine::Ref<showcraftbutton> craftButton;       // the crafting panel's own open and close
    engine::Ref<engine::GameObject> BackLoad, TravelTimer, PanelIslands;

    // The panel activity of the scene, or nullptr.
    static PanelActivity* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowInventory();
    void ShowInventory(bool flag);   // opens without the tutorial's hooks
    void HideInventory();
    // Started after the crafting panel opened.
    engine::Routine ShowCraft();
    void HideCraft();
    void ShowTravelControllerObjects();

private:
    void ShowTravel(bool shown);
    bool InventoryShown() const;
    int sceneListener_ = -1;
    static inline engine::Ref<PanelActivity> instance;
};
