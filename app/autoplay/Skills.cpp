// The scripted player's skills: the few things a person does again and again in the tutorial,
// each a small state machine over the frames (it may press, wait and look again).
#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/autoplay/Autoplayer.h"

namespace app::autoplay {

namespace {

constexpr const char* kInventory = "INVENTORY";
constexpr const char* kCrafting = "CRAFTING";
// The crafting panel's tabs, tried in turn for a recipe that does not show.
constexpr const char* kTabs[] = {"TOOLS", "BUILDING", "FURNITURE", "RESOURCES"};

bool Digit(const std::string& text) { return text.size() == 1 && text[0] >= '1' && text[0] <= '9'; }

}  // namespace

bool Autoplayer::Open(int key, const char* marker) {
    if (eyes_.Text(marker)) return true;
    hands_.Press(key);
    Wait(0.7);
    return false;
}

bool Autoplayer::CloseAll() {
    if (eyes_.Text(kInventory)) {
        hands_.Press(SDLK_i);
        Wait(0.6);
        return false;
    }
    if (eyes_.Text(kCrafting)) {
        hands_.Press(SDLK_c);
        Wait(0.6);
        return false;
    }
    if (ClickText("BACK")) {
        Wait(0.6);
        return false;
    }
    return true;
}

std::vector<glm::vec2> Autoplayer::HotbarSlots() const {
    // A hotbar button carries its key's digit in its top left corner.
    std::vector<glm::vec2> out;
    const auto texts = eyes_.Texts();
    for (const auto& c : eyes_.all()) {
        if (c.kind != engine::UiDrawCommand::Kind::Image || c.sprite != "inv/slot") continue;
        for (const auto* t : texts)
            if (Digit(Eyes::Readable(t->text, false)) && t->rect.y - c.rect.y < 10 && t->rect.y >= c.rect.y &&
                t->rect.x - c.rect.x < 10 && t->rect.x >= c.rect.x) {
                out.push_back(c.rect.center());
                break;
            }
    }
    std::sort(out.begin(), out.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    return out;
}

std::vector<glm::vec2> Autoplayer::GridSlots() const {
    const std::vector<glm::vec2> hotbar = HotbarSlots();
    std::vector<glm::vec2> out;
    for (const auto& c : eyes_.all()) {
        if (c.kind != engine::UiDrawCommand::Kind::Image || c.sprite != "inv/slot" || c.color.a < 0.05f) continue;
        const glm::vec2 m = c.rect.center();
        if (std::none_of(hotbar.begin(), hotbar.end(), [&](glm::vec2 h) { return glm::length(h - m) < 1; }))
            out.push_back(m);
    }
    return out;
}

bool Autoplayer::SelectItem(const std::string& item) {
    if (selectedAt_.x >= 0 && eyes_.Text(item)) return true;
    const std::vector<glm::vec2> slots = GridSlots();
    if (slots.empty()) return false;
    if (slot_ >= int(slots.size())) {
        slot_ = 0;
        Trace("no slot holds " + item);
        Wait(2);
        return false;
    }
    selectedAt_ = slots[size_t(slot_++)];
    hands_.Click(selectedAt_);
    Wait(0.3);
    return false;
}

bool Autoplayer::UseItem(const std::string& item, const std::string& action) {
    if (!Open(SDLK_i, kInventory) || !SelectItem(item)) return false;
    if (!ClickText(action)) {
        // Another item's buttons: try the next slot.
        selectedAt_ = {-1, -1};
        Wait(0.3);
        return false;
    }
    selectedAt_ = {-1, -1};
    slot_ = 0;
    Wait(1.5);
    return true;
}

bool Autoplayer::DragToHotbar(const std::string& item) {
    if (phase_ == 0) {
        if (!Open(SDLK_i, kInventory) || !SelectItem(item)) return false;
        const std::vector<glm::vec2> hotbar = HotbarSlots();
        if (hotbar.empty()) return false;
        // The first button showing no item, else the last one.
        dragTo_ = hotbar.back();
        for (glm::vec2 h : hotbar)
            if (const auto* picture = eyes_.ImageAt(h); picture && picture->sprite == "inv/empty") {
                dragTo_ = h;
                break;
            }
        Trace("drag " + item);
        hands_.ButtonDown(selectedAt_);
        phase_ = 1;
        Wait(0.05);
        return false;
    }
    if (phase_ < 4) {
        hands_.MoveTo(selectedAt_ + (dragTo_ - selectedAt_) * (float(phase_) / 3.0f));
        ++phase_;
        Wait(0.05);
        return false;
    }
    hands_.ButtonUp(dragTo_);
    phase_ = 0;
    selectedAt_ = {-1, -1};
    slot_ = 0;
    Wait(1.5);
    return true;
}

bool Autoplayer::Short() const {
    for (const auto* t : eyes_.Texts()) {
        const std::string text = Eyes::Readable(t->text, false);
        int have = 0, need = 0;
        char rest = 0;
        if (std::sscanf(text.c_str(), "%d/%d%c", &have, &need, &rest) == 2 && have < need) return true;
    }
    return false;
}

void Autoplayer::Gather() {
    if (!CloseAll()) return;
    // The hook in hand: the action button shows what the hand holds.
    const std::vector<glm::vec2> hotbar = HotbarSlots();
    bool holding = false;
    for (const auto& c : eyes_.all())
        if (c.kind == engine::UiDrawCommand::Kind::Image && c.sprite == "item_hook" && c.rect.width > 100) holding = true;
    if (!holding) {
        for (size_t i = 0; i < hotbar.size(); ++i)
            if (const auto* picture = eyes_.ImageAt(hotbar[i]); picture && picture->sprite == "item_hook") {
                hands_.Press(SDLK_1 + int(i));
                Wait(1);
                return;
            }
        // No hotbar shown (it is always): try the first button.
        hands_.Press(SDLK_1);
        Wait(1);
        return;
    }
    for (const char* thing : {"floating", "barrel"}) {
        const std::optional<glm::vec2> at = eyes_.Find(thing, 16);
        if (!at) continue;
        if (glm::length(*at - middle()) > 40) {
            TurnTowards(*at);
            Wait(0.1);
            return;
        }
        Trace(std::string("throwing the hook at ") + eyes_.At(*at).names);
        hands_.Press(SDLK_z);
        Wait(4);
        return;
    }
    // Nothing in reach: look out over the water, turning slowly.
    Pitch(-15);
    Turn(30 * pixelsPerDegree_, 0);
    Wait(0.5);
}

bool Autoplayer::Craft(const std::string& recipe) {
    if (now_ < gatherUntil_) {
        Gather();
        return false;
    }
    if (eyes_.Text(kInventory) && !eyes_.Text(kCrafting)) {
        hands_.Press(SDLK_i);
        Wait(0.6);
        return false;
    }
    if (!Open(SDLK_c, kCrafting)) return false;
    if (ClickText("GRAB")) {
        Wait(1);
        return true;
    }
    if (phase_ == 0) {
        if (!ClickText(recipe)) {
            ClickText(kTabs[tries_++ % 4]);
            Wait(0.5);
            return false;
        }
        phase_ = 1;
        Wait(0.5);
        return false;
    }
    if (phase_ == 1) {
        if (Short()) {
            // Not enough of something: out to the water with the hook for a while.
            Trace("short of an ingredient for " + recipe + "; gathering");
            gatherUntil_ = now_ + 40;
            phase_ = 0;
            return false;
        }
        if (!ClickText("CRAFT")) {
            phase_ = 0;
            Wait(1);
            return false;
        }
        phase_ = 2;
        Wait(1);
        return false;
    }
    // Crafting takes its time; GRAB shows when it is done.
    if (++tries_ > 60) phase_ = 0, tries_ = 0;
    Wait(0.5);
    return false;
}

void Autoplayer::TakeFromHotbar() {
    if (!CloseAll()) return;
    hands_.Press(SDLK_1 + (slot_++ % 5));
    Wait(1.5);
}

void Autoplayer::Place() {
    if (!CloseAll()) return;
    // Down at the deck ahead, then further out, turning an eighth of a turn every few tries.
    static constexpr float kPitches[] = {-45, -60, -35, -25};
    if (phase_ == 0) {
        Pitch(kPitches[tries_ % 4]);
        if (tries_ % 4 == 3) Turn(45 * pixelsPerDegree_, 0);
        ++tries_;
        phase_ = 1;
        Wait(0.4);
        return;
    }
    // The click puts the preview down where it stands.
    hands_.Click(middle());
    phase_ = 0;
    Wait(1.2);
}

bool Autoplayer::ActOn(const std::string& name, float range, int key) {
    if (!CloseAll()) return false;
    if (!Seek(name, range, now_)) return false;
    if (key) hands_.Press(key);
    else hands_.Click(middle());
    Wait(1.5);
    return true;
}

}  // namespace app::autoplay
