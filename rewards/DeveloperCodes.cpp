/*
 * Reads typed codes and applies them to the running scene. DeveloperCodeField collects key presses
 * while typing is set, and Submit() passes the text to DeveloperCodes::Apply(), which normalises
 * it, splits it into a word and an argument and runs the matching branch. Both classes check
 * developer mode themselves, so Apply() also refuses codes that do not come from the field.
 */
#include "rewards/DeveloperCodes.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_Inventory.h"
#include "player/AttributeController.h"
#include "player/AttributeNames.h"
#include "player/Unit.h"
#include "player/controls/FirstPersonController.h"

using namespace engine;

namespace {
constexpr int kItemSet[] = {0, 1, 2, 3};
constexpr int kItemCount = 20;

// Accepts the text only when all of it is one number above low and at most high: with 0 and 50,
// "50" passes while "0", "5M" and an empty text fail. NaN fails too, because its comparisons are
// false.
bool Number(std::string_view text, float low, float high, float& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value > low && value <= high;
}
}  // namespace

bool DeveloperCodes::Apply(std::string_view code, UI_Inventory* inventory) {
    if (!Application::developerMode()) {
        Log::Warning("Developer codes work only with --dev");
        return false;
    }
    std::string c(code);
    std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return std::toupper(ch); });
    // For a code of spaces only, npos as the length erases everything; the next line then computes
    // npos + 1 = 0, which is valid on the empty string.
    c.erase(0, c.find_first_not_of(' '));
    c.erase(c.find_last_not_of(' ') + 1);
    const size_t space = c.find(' ');
    const std::string word = c.substr(0, space);
    // Trailing spaces are already gone, so a character always follows the gap: "speed  12" gives
    // the word SPEED and the argument 12.
    const std::string argument = space == std::string::npos ? "" : c.substr(c.find_first_not_of(' ', space));
    Unit* unit = FindObjectOfType<Unit>();
    float value = 0;
    // Stays false for an unknown word, a bad argument or a missing player, and all of these end in
    // the refusal log line.
    bool done = false;
    if (word == "ITEMS" && argument.empty() && inventory) {
        for (int id : kItemSet) inventory->PickupItems(id, kItemCount);
        done = true;
    } else if (word == "HEAL" && argument.empty() && unit) {
        if (auto* attributes = unit->GetComponent<AttributeController>())
            if (const MYAttribute* health = attributes->GetAttribute(AttributeNames::Health))
                done = attributes->SetValue(AttributeNames::Health, health->PrimaryValue());
    } else if (word == "SPEED" && Number(argument, 0, 50, value)) {
        if (auto* controller = FindObjectOfType<FirstPersonController>()) {
            controller->m_RunSpeed = value;
            done = true;
        }
    } else if (word == "SAFE" && argument.empty() && unit) {
        Post(unit, GameEvents::PLAYER_ONSAFEZONE);
        done = true;
    } else if (word == "COINS" && Number(argument, 0, 100000, value) && unit) {
        done = unit->ModifyCoins(value);
    }
    Log::Info(done ? "Developer code applied: " + c : "Developer code refused: " + c);
    return done;
}

void DeveloperCodeField::Start() {
    if (!Application::developerMode()) {
        gameObject()->SetActive(false);
        return;
    }
    Redraw();
}

void DeveloperCodeField::Focus() {
    typing = Application::developerMode();
    Redraw();
}

bool DeveloperCodeField::Submit() {
    // Apply() receives a view of typed, so the text must not be cleared before it returns.
    const bool applied = DeveloperCodes::Apply(typed, inventory.get());
    typed.clear();
    typing = false;
    Redraw();
    return applied;
}

void DeveloperCodeField::Update() {
    if (!typing) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // The typed text is kept, so the next Focus() continues it.
        typing = false;
        return Redraw();
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        Submit();
        return;
    }
    bool changed = false;
    if (Input::GetKeyDown(KeyCode::Backspace) && !typed.empty()) {
        typed.pop_back();
        changed = true;
    }
    // Relies on the key codes from A to Z being consecutive. Several keys pressed in one frame are
    // added in alphabetical order.
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Z); ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(k))) typed += static_cast<char>('A' + k - static_cast<int>(KeyCode::A)), changed = true;
    for (int k = static_cast<int>(KeyCode::Alpha0); k <= static_cast<int>(KeyCode::Alpha9); ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(k))) typed += static_cast<char>('0' + k - static_cast<int>(KeyCode::Alpha0)), changed = true;
    if (Input::GetKeyDown(KeyCode::Space)) typed += ' ', changed = true;
    if (typed.size() > 32) typed.resize(32);
    if (changed) Redraw();
}

void DeveloperCodeField::Redraw() {
    if (Text* t = text.get()) t->text = typing ? "> " + typed + "_" : (typed.empty() ? "Developer code" : typed);
}
