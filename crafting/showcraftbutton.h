#pragma once
// The button (and key C) that opens the crafting panel on the player's first tab. Pressed again,
// or with Escape, it closes the panel; opening the inventory panel closes it too, as the two
// share the middle of the screen. With no empty inventory slot it says so on opening.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

class UI_Inventory;
class UI_CraftingTab;

class showcraftbutton : public engine::Component {
public:
    engine::Ref<UI_Inventory> inv;
    engine::Ref<UI_CraftingTab> mainTab;
    engine::Ref<engine::GameObject> craft;   // the crafting panel
    std::string notification = "Your inventory is full: crafted items will wait until there is room";
    engine::KeyCode toggleKey = engine::KeyCode::C;

    void Update() override;
    // Shows the main tab only, then the panel, and the full-inventory message when due.
    void OnClick();
    // Opens the panel when closed, closes it when open.
    void Toggle();
    void Close();
    bool IsShown() const;
};
