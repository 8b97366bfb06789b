/*
 * Builds one table of actions, hands it to the engine's bindings and then has the stored bindings
 * read. Four rows take their ids from the walking constants and carry no game key, while the rows
 * after them pair a game key with the same key as their starting binding. The ids written as plain
 * strings are used in this table without a constant in DesktopControls.
 */
#include "platform/input/DesktopControls.h"

#include <vector>

using engine::InputAction;
using engine::InputBindings;
using engine::KeyCode;

// The table goes in before Load() runs, because the stored bindings belong to the actions it
// lists. Rows keep the order written here.
void DesktopControls::Install() {
    // None has two roles below: as the third field it marks a row without a game key, and inside
    // the braces it leaves the second key slot empty, as in Jump's {Space, None}.
    constexpr KeyCode None = KeyCode::None;
    // Walking has no game key: the window reads the walking keys into the joystick's axes.
    std::vector<InputAction> actions = {
        {std::string(WalkForward), "Walk forward", None, {KeyCode::W, KeyCode::UpArrow}, "Left stick", true},
        {std::string(WalkBack), "Walk back", None, {KeyCode::S, KeyCode::DownArrow}, "Left stick", true},
        {std::string(WalkLeft), "Walk left", None, {KeyCode::A, KeyCode::LeftArrow}, "Left stick", true},
        {std::string(WalkRight), "Walk right", None, {KeyCode::D, KeyCode::RightArrow}, "Left stick", true},
        {std::string(Jump), "Jump", KeyCode::Space, {KeyCode::Space, None}, "A", true},
        {std::string(Action), "Action button", KeyCode::Z, {KeyCode::Z, None}, "Right trigger", true},
        {std::string(UseTool), "Use the tool", KeyCode::F, {KeyCode::F, None}, "Right bumper", true},
        {std::string(Inventory), "Inventory", KeyCode::I, {KeyCode::I, None}, "Y", true},
        {"crafting", "Crafting", KeyCode::C, {KeyCode::C, None}, "Back", true},
        {"rotate", "Turn the preview", KeyCode::R, {KeyCode::R, None}, "X", true},
        {"save", "Save", KeyCode::P, {KeyCode::P, None}, "", true},
        {"hotbar1", "Hotbar 1", KeyCode::Alpha1, {KeyCode::Alpha1, None}, "LB / LT steps", true},
        {"hotbar2", "Hotbar 2", KeyCode::Alpha2, {KeyCode::Alpha2, None}, "LB / LT steps", true},
        {"hotbar3", "Hotbar 3", KeyCode::Alpha3, {KeyCode::Alpha3, None}, "LB / LT steps", true},
        {"hotbar4", "Hotbar 4", KeyCode::Alpha4, {KeyCode::Alpha4, None}, "LB / LT steps", true},
        {"hotbar5", "Hotbar 5", KeyCode::Alpha5, {KeyCode::Alpha5, None}, "LB / LT steps", true},
        {std::string(Screenshot), "Screenshot", KeyCode::F12, {KeyCode::F12, None}, "", true},
        // Escape also frees the mouse pointer in the window; it stays where players look for it.
        {"pause", "Pause menu, back", KeyCode::Escape, {KeyCode::Escape, None}, "Start, B", false},
    };
    // The vector is moved from here, so actions must not be read after this call.
    InputBindings::SetActions(std::move(actions));
    InputBindings::Load();
}
