#pragma once
// The player's key bindings: which physical keys press each action of the game. Game code keeps
// reading the keys it always read (an action's `gameKey`); the front end passes every physical key
// through Translate() before feeding it, so a rebound key presses the action's game key instead.
//
// Each action has two slots (a key and a second key, either may be empty). Binding a key that
// another slot holds swaps the two slots' keys, so a key never presses two actions. A key that is
// an action's game key but no longer bound to anything presses nothing.
//
// Bindings are kept in the preference store, one string per action that differs from its
// defaults: "binding.<id>" = "<key>,<key>" with the key names of KeyName() (an empty name is an
// empty slot). Load() reads them; an entry that does not parse, names an unknown key or takes a
// key another action already holds falls back to the action's defaults, with a warning naming the
// entry. Actions that are not rebindable always keep their defaults.
//
// Capture: while the settings panel waits for the key to bind, BeginCapture() makes the front end
// hand the next physical key press to Capture() instead of the game; the panel collects it with
// TakeCaptured().
// Game thread only.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct InputAction {
    static constexpr int kSlots = 2;

    std::string id;        // the preference entry is "binding." + id
    std::string caption;   // how the controls list names it
    // What game code reads for this action. None for an action the front end reads itself from
    // the bound keys (walking): its keys then reach the game as themselves, unless one is another
    // action's game key.
    KeyCode gameKey = KeyCode::None;
    std::array<KeyCode, kSlots> defaults{};       // KeyCode::None for an empty slot
    std::string gamepad;   // the gamepad button that presses it, as the controls list shows it
    bool rebindable = true;
};

class InputBindings {
public:
    InputBindings() = delete;

    static constexpr std::string_view kPrefix = "binding.";

    // Replaces the table of actions; every action starts at its defaults (Load() reads the store).
    static void SetActions(std::vector<InputAction> actions);
    static const std::vector<InputAction>& actions();
    // The action with that id, or nullptr.
    static const InputAction* Find(std::string_view id);

    // The key in an action's slot; KeyCode::None for an empty slot, an unknown id or slot.
    static KeyCode Bound(std::string_view id, int slot);
    // Binds `key` to the slot, swapping with the slot that held it before. False (nothing changes)
    // for an unknown id or slot, an action that is not rebindable, or a key that a fixed action
    // holds. Binding KeyCode::None empties the slot. The change is written to the store.
    static bool Rebind(std::string_view id, int slot, KeyCode key);
    // Every action back to its defaults; the store's entries are removed.
    static void ResetToDefaults();
    // Reads the bindings from the preference store (see above for damaged entries).
    static void Load();

    // The game key a physical key presses: the game key of the action it is bound to; None for a
    // game key that no slot holds any more; any other key as it is.
    static KeyCode Translate(KeyCode physical);
    // The id of the action a physical key is bound to; empty when it is bound to none.
    static std::string_view ActionOf(KeyCode physical);
    // The first key bound to an action's game key, for prompts ("F", "Space"); None when unbound.
    static KeyCode KeyFor(KeyCode gameKey);

    static void BeginCapture();
    static void CancelCapture();
    static bool capturing();
    // The front end hands over a physical key press while capturing; it ends the capture.
    static void Capture(KeyCode physical);
    // The captured key, once; nullopt while none came.
    static std::optional<KeyCode> TakeCaptured();

    // Key names, as bindings are stored and scripts write them: "A".."Z", "0".."9", "F1".."F12",
    // "Space", "Escape", "Return", "Tab", "Backspace", "Shift", "RightShift", "Control", "Alt",
    // "Up", "Down", "Left", "Right"; mouse buttons have none. KeyName(None) is "".
    static std::string KeyName(KeyCode key);
    // The key of a name (case does not matter); nullopt for an unknown name, None for "".
    static std::optional<KeyCode> KeyByName(std::string_view name);
};

}  // namespace engine
