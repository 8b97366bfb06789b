/*
 * Opens and closes the crafting panel and switches the mouse pointer with it: free on opening,
 * locked again by Close. The panel object's active flag is the only record of open or closed, so
 * no second state has to be kept in step.
 */
#include "crafting/showcraftbutton.h"

#include "crafting/CraftingLinks.h"
#include "crafting/UI_CraftingTab.h"
#include "engine/core/Application.h"
#include "items/ScreenMessage.h"
#include "items/UI_Inventory.h"

using namespace engine;

bool showcraftbutton::IsShown() const {
    GameObject* panel = craft.get();
    return panel && panel->activeSelf();
}

void showcraftbutton::OnClick() {
    GameObject* panel = craft.get();
    if (!panel) return;
    UI_Inventory* inventory = inv.get();
    // The inventory panel lies where the crafting panel shows.
    if (inventory && UI_Inventory::isOpen) inventory->ToggleIn(false);
    panel->SetActive(true);
    if (UI_CraftingTab* tab = mainTab.get()) tab->ToggleTab();
    Cursor::set_lockState(CursorLockMode::None);
    Cursor::set_visible(true);
    if (inventory && inventory->IsInventoryFull()) ScreenMessage::Show(notification);
    if (CraftingLinks::craftShown) CraftingLinks::craftShown();
}

void showcraftbutton::Close() {
    GameObject* panel = craft.get();
    // A panel already closed returns before the cursor lines, so an extra call leaves the pointer
    // as it is.
    if (!panel || !panel->activeSelf()) return;
    panel->SetActive(false);
    Cursor::set_lockState(CursorLockMode::Locked);
    Cursor::set_visible(false);
}

void showcraftbutton::Toggle() { IsShown() ? Close() : OnClick(); }

void showcraftbutton::Update() {
    // Returning here keeps the key press that opened or closed the panel from also running the
    // checks below.
    if (Input::GetKeyDown(toggleKey)) return Toggle();
    if (!IsShown()) return;
    if (Input::GetKeyDown(KeyCode::Escape)) return Close();
    // The inventory's own key opened its panel over this one: this one gives way without
    // taking the pointer back.
    if (UI_Inventory::isOpen)
        if (GameObject* panel = craft.get()) panel->SetActive(false);
}
