#pragma once
// Developer codes, accepted only when the game runs with --dev:
//   "ITEMS"     20 each of planks, plastic, palm leaves and scrap into the inventory
//   "HEAL"      health back to its maximum
//   "SPEED n"   the run speed becomes n metres per second (0 < n <= 50)
//   "SAFE"      the player counts as in a safe place (creatures give up their chase)
//   "COINS n"   n coins more (0 < n <= 100000)
// Codes are matched without regard to case and surrounding spaces. Anything else, and every code
// without --dev, is refused with a log line and changes nothing.
//
// DeveloperCodeField is the text field: hidden without --dev; a click on it starts typing
// (letters, digits, space, Backspace), Return applies the code and Escape stops typing.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class UI_Inventory;

class DeveloperCodes {
public:
    DeveloperCodes() = delete;
    // Applies `code` to the scene's player and inventory; false when refused.
    static bool Apply(std::string_view code, UI_Inventory* inventory);
};

class DeveloperCodeField : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<UI_Inventory> inventory;
    bool typing = false;
    std::string typed;

    void Start() override;
    void Update() override;
    // The field's click: start typing.
    void Focus();
    // Applies what was typed and empties the field.
    bool Submit();

private:
    void Redraw();
};
