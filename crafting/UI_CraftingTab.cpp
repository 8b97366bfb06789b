/*
 * Switches the crafting tab panels by turning the registry's tab objects on and off. The registry
 * is looked up on each call, so tabs that stations append later take part too.
 */
#include "crafting/UI_CraftingTab.h"

#include "crafting/UI_Crafting.h"

using namespace engine;

namespace {
UI_Crafting* Registry(const UI_CraftingTab& button) {
    GameObject* root = button.invGO.get();
    if (!root) root = GameObject::Find("Tidewell");
    return root ? root->GetComponent<UI_Crafting>() : nullptr;
}
}  // namespace

void UI_CraftingTab::ToggleTab(int id) {
    UI_Crafting* crafting = Registry(*this);
    if (!crafting) return;
    // Hidden first, then shown: the group shown last is the one the preview panel follows.
    for (size_t i = 0; i < crafting->allTabs.size(); ++i)
        if (GameObject* t = crafting->allTabs[i].get(); t && static_cast<int>(i) != id) t->SetActive(false);
    if (id >= 0 && id < static_cast<int>(crafting->allTabs.size()))
        if (GameObject* t = crafting->allTabs[static_cast<size_t>(id)].get()) t->SetActive(true);
}

// Hiding comes first because the button's own tab may be in allTabs; without a registry the own
// tab is still shown.
void UI_CraftingTab::ToggleTab() {
    if (UI_Crafting* crafting = Registry(*this))
        for (const Ref<GameObject>& t : crafting->allTabs)
            if (GameObject* g = t.get()) g->SetActive(false);
    if (GameObject* own = tab.get()) own->SetActive(true);
}
