/*
 * Keeps a table of actions and, beside it, the keys bound to each, and answers lookups from
 * physical key to game key and back by scanning that table. SetActions has to come first, since it
 * fills both lists; Load then lays the stored entries over the defaults. Rebind and
 * ResetToDefaults change the table and the preference store together. Key capture is a small
 * separate state that shares only the state object with the bindings.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

using Slots = std::array<KeyCode, InputAction::kSlots>;

struct BindingState {
    std::vector<InputAction> actions;
    // Must keep the same length and order as actions, because the lookups use one index for both.
    std::vector<Slots> bound;   // parallel to actions
    bool capturing = false;
    std::optional<KeyCode> captured;
};

BindingState& State() {
    static BindingState state;
    return state;
}

int IndexOf(std::string_view id) {
    const auto& actions = State().actions;
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].id == id) return int(i);
    return -1;
}

bool ValidSlot(int slot) { return slot >= 0 && slot < InputAction::kSlots; }

// The action and slot that hold `key`, or {-1, -1}.
std::pair<int, int> Holder(KeyCode key) {
    const auto& bound = State().bound;
    // Empty slots hold None, so without this test a search for None would find the first empty
    // slot and Rebind would treat it as a key to swap.
    if (key == KeyCode::None) return {-1, -1};
    for (size_t i = 0; i < bound.size(); ++i)
        for (int s = 0; s < InputAction::kSlots; ++s)
            if (bound[i][size_t(s)] == key) return {int(i), s};
    return {-1, -1};
}

std::string Lower(std::string_view text) {
    std::string out;
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast.
    for (char c : text) out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Writes one comma between the slots even when they are empty: F alone gives "F," and two empty
// slots give ",".
std::string Encode(const Slots& slots) {
    std::string out;
    for (int s = 0; s < InputAction::kSlots; ++s) {
        if (s) out += ',';
        out += InputBindings::KeyName(slots[size_t(s)]);
    }
    return out;
}

std::optional<Slots> Decode(std::string_view text) {
    Slots slots{};
    size_t slot = 0;
    while (true) {
        // Reached only when text is left after the last slot, so "A,B,C" is refused while "A"
        // alone leaves the second slot empty.
        if (slot >= slots.size()) return std::nullopt;
        size_t comma = text.find(',');
        auto key = InputBindings::KeyByName(text.substr(0, comma));
        if (!key || *key == KeyCode::Mouse0 || *key == KeyCode::Mouse1 || *key == KeyCode::Mouse2) return std::nullopt;
        slots[slot++] = *key;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    // Two empty slots are fine, but the same key twice in one action is refused.
    if (slots[0] != KeyCode::None && slots[0] == slots[1]) return std::nullopt;
    return slots;
}

void Store(size_t index) {
    const BindingState& state = State();
    const std::string key = std::string(InputBindings::kPrefix) + state.actions[index].id;
    // With no entry in the store, Load follows the table, so an action left at its defaults picks
    // up new ones if the table changes.
    if (state.bound[index] == state.actions[index].defaults) {
        PlayerPrefs::DeleteKey(key);
        return;
    }
    PlayerPrefs::SetString(key, Encode(state.bound[index]));
}

struct KeyNameEntry {
    KeyCode key;
    const char* name;
};

// These names are also the stored format: after a rename, entries written with the old name no
// longer decode and fall back to defaults.
constexpr KeyNameEntry kNamedKeys[] = {
    {KeyCode::Space, "Space"},   {KeyCode::Escape, "Escape"},         {KeyCode::Return, "Return"},
    {KeyCode::Tab, "Tab"},       {KeyCode::Backspace, "Backspace"},   {KeyCode::LeftShift, "Shift"},
    {KeyCode::RightShift, "RightShift"}, {KeyCode::LeftControl, "Control"}, {KeyCode::LeftAlt, "Alt"},
    {KeyCode::UpArrow, "Up"},    {KeyCode::DownArrow, "Down"},        {KeyCode::LeftArrow, "Left"},
    {KeyCode::RightArrow, "Right"},
};

}  // namespace

void InputBindings::SetActions(std::vector<InputAction> actions) {
    BindingState& state = State();
    state.actions = std::move(actions);
    state.bound.clear();
    for (const InputAction& a : state.actions) state.bound.push_back(a.defaults);
}

const std::vector<InputAction>& InputBindings::actions() { return State().actions; }

// The pointer leads into the action table and is good only until the next SetActions.
const InputAction* InputBindings::Find(std::string_view id) {
    int i = IndexOf(id);
    return i < 0 ? nullptr : &State().actions[size_t(i)];
}

KeyCode InputBindings::Bound(std::string_view id, int slot) {
    int i = IndexOf(id);
    if (i < 0 || !ValidSlot(slot)) return KeyCode::None;
    return State().bound[size_t(i)][size_t(slot)];
}

bool InputBindings::Rebind(std::string_view id, int slot, KeyCode key) {
    BindingState& state = State();
    int i = IndexOf(id);
    if (i < 0 || !ValidSlot(slot) || !state.actions[size_t(i)].rebindable) return false;
    if (key == KeyCode::Mouse0 || key == KeyCode::Mouse1 || key == KeyCode::Mouse2) return false;
    // A reference, so mine still holds the slot's old key when the swap below hands it over.
    KeyCode& mine = state.bound[size_t(i)][size_t(slot)];
    auto [other, otherSlot] = Holder(key);
    // Every refusal comes before the first write, so a false result leaves table and store
    // untouched.
    if (other >= 0 && !state.actions[size_t(other)].rebindable) return false;
    if (other == i && otherSlot == slot) return true;
    if (other >= 0) {
        // Has to run before mine is overwritten. If action 0 holds F and action 1 holds E, binding
        // F to action 1 gives E to action 0; had the slot been empty, action 0 would get None.
        state.bound[size_t(other)][size_t(otherSlot)] = mine;
        // An action's two slots never hold the same key: a swap inside one action just trades them.
        Store(size_t(other));
    }
    mine = key;
    // When both slots belong to one action, the Store above wrote a half-finished swap, and this
    // one replaces it with the final pair.
    Store(size_t(i));
    return true;
}

void InputBindings::ResetToDefaults() {
    BindingState& state = State();
    for (size_t i = 0; i < state.actions.size(); ++i) {
        state.bound[i] = state.actions[i].defaults;
        PlayerPrefs::DeleteKey(std::string(kPrefix) + state.actions[i].id);
    }
}

// Works in three passes: read and decode each entry, reject entries that collide, then clear
// default keys that an accepted entry holds. Collisions wait until all entries are read, because
// two actions that swapped keys are only consistent together.
void InputBindings::Load() {
    BindingState& state = State();
    std::vector<bool> fromEntry(state.actions.size(), false);
    auto warn = [&](size_t i, const std::string& text) {
        Log::Warning("The key binding \"" + std::string(kPrefix) + state.actions[i].id + "\" is damaged (" + text +
                     "); " + state.actions[i].caption + " keeps its default keys");
    };
    for (size_t i = 0; i < state.actions.size(); ++i) {
        state.bound[i] = state.actions[i].defaults;
        const std::string key = std::string(kPrefix) + state.actions[i].id;
        if (!state.actions[i].rebindable || !PlayerPrefs::HasKey(key)) continue;
        // Serves as the fallback value for GetString: getting it back is taken to mean the entry
        // is not text. Encode cannot produce it, since no key name contains that character.
        constexpr std::string_view kNotText = "\x01";
        const std::string text = PlayerPrefs::GetString(key, kNotText);
        std::optional<Slots> slots = text == kNotText ? std::nullopt : Decode(text);
        if (!slots) {
            warn(i, text == kNotText ? "not a text" : "\"" + text + "\"");
            continue;
        }
        state.bound[i] = *slots;
        fromEntry[i] = true;
    }
    // An entry that takes a key another action holds (by its defaults, or by an earlier entry)
    // is damaged. A default that an entry took over loses that slot: the player moved the key.
    auto heldBy = [&](size_t j, KeyCode k) {
        return k != KeyCode::None && std::find(state.bound[j].begin(), state.bound[j].end(), k) != state.bound[j].end();
    };
    for (size_t i = 0; i < state.actions.size(); ++i) {
        if (!fromEntry[i]) continue;
        bool collides = false;
        for (KeyCode k : state.bound[i])
            for (size_t j = 0; j < state.actions.size(); ++j)
                if (j != i && (j < i || !fromEntry[j]) && heldBy(j, k)) collides = true;
        if (!collides) continue;
        warn(i, "\"" + Encode(state.bound[i]) + "\" takes a key another action holds");
        state.bound[i] = state.actions[i].defaults;
        // From here on this action counts as holding its defaults, so later entries are checked
        // against those.
        fromEntry[i] = false;
    }
    // Needed when an entry is rejected after an earlier one took its default. Say action 0 stored
    // G, action 1 defaults to G but stored H, and fixed action 2 holds H: action 0 is accepted,
    // action 1 falls back to G, and that slot is emptied here.
    for (size_t i = 0; i < state.actions.size(); ++i) {
        if (fromEntry[i]) continue;
        for (KeyCode& k : state.bound[i])
            for (size_t j = 0; j < state.actions.size(); ++j)
                if (j != i && fromEntry[j] && heldBy(j, k)) k = KeyCode::None;
    }
}

KeyCode InputBindings::Translate(KeyCode physical) {
    const BindingState& state = State();
    auto [holder, slot] = Holder(physical);
    // With game key E rebound to F, F returns E here, and E, now unbound, returns None from the
    // loop below. A holder whose gameKey is None also goes on to that loop.
    if (holder >= 0 && state.actions[size_t(holder)].gameKey != KeyCode::None) return state.actions[size_t(holder)].gameKey;
    for (const InputAction& a : state.actions)
        if (a.gameKey == physical) return KeyCode::None;
    return physical;
}

std::string_view InputBindings::ActionOf(KeyCode physical) {
    auto [holder, slot] = Holder(physical);
    if (holder < 0) return {};
    // The view points into the action's id, so it must not outlive the next SetActions.
    return State().actions[size_t(holder)].id;
}

KeyCode InputBindings::KeyFor(KeyCode gameKey) {
    const BindingState& state = State();
    for (size_t i = 0; i < state.actions.size(); ++i) {
        // The first action with this game key decides, even if its slots are empty; a key that is
        // no action's game key is returned unchanged.
        if (state.actions[i].gameKey != gameKey) continue;
        for (KeyCode k : state.bound[i])
            if (k != KeyCode::None) return k;
        return KeyCode::None;
    }
    return gameKey;
}

void InputBindings::BeginCapture() {
    State().capturing = true;
    // Drops a key left from an earlier capture, which TakeCaptured would otherwise return at once.
    State().captured.reset();
}

void InputBindings::CancelCapture() {
    State().capturing = false;
    State().captured.reset();
}

bool InputBindings::capturing() { return State().capturing; }

void InputBindings::Capture(KeyCode physical) {
    // None does not end the capture; the first real key does, and further keys are ignored until
    // the next BeginCapture.
    if (!State().capturing || physical == KeyCode::None) return;
    State().capturing = false;
    State().captured = physical;
}

std::optional<KeyCode> InputBindings::TakeCaptured() {
    auto captured = State().captured;
    State().captured.reset();
    return captured;
}

std::string InputBindings::KeyName(KeyCode key) {
    int k = int(key);
    // The three ranges rely on letters, digits and function keys being consecutive in KeyCode: F10
    // lies 9 after F1, giving 1 + 9.
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, char('A' + (k - int(KeyCode::A))));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return std::string(1, char('0' + (k - int(KeyCode::Alpha0))));
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return "F" + std::to_string(1 + k - int(KeyCode::F1));
    for (const auto& n : kNamedKeys)
        if (n.key == key) return n.name;
    return "";
}

std::optional<KeyCode> InputBindings::KeyByName(std::string_view name) {
    if (name.empty()) return KeyCode::None;
    const std::string lower = Lower(name);
    // Searching through KeyName keeps both directions in agreement. The range ends at F12, so a
    // key added to the enum after it would not be found here, and one without a name would be
    // stored as an empty slot.
    for (int k = int(KeyCode::A); k <= int(KeyCode::F12); ++k) {
        std::string candidate = KeyName(KeyCode(k));
        if (!candidate.empty() && Lower(candidate) == lower) return KeyCode(k);
    }
    return std::nullopt;
}

}  // namespace engine
