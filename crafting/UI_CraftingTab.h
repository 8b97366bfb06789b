#pragma once
// A crafting tab button: shows its own tab panel and hides the others the registry knows.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class UI_CraftingTab : public engine::Component {
public:
    engine::Ref<engine::GameObject> invGO;   // the inventory root, carrying UI_Crafting
    engine::Ref<engine::GameObject> tab;     // the tab panel this button opens

    // Shows allTabs[id] and hides every other tab; an id outside the list hides them all.
    void ToggleTab(int id);
    // Hides every tab, then shows this button's own.
    void ToggleTab();
};
