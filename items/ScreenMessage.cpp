/*
 * Puts a posted line on the component that woke last and hides it once its time runs out. Show is
 * static and remembers the text before it looks for a component; Display then starts the countdown
 * that Update runs down.
 */
#include "items/ScreenMessage.h"

#include "engine/core/Time.h"

using namespace engine;

GameObject* ScreenMessage::Box() const {
    if (GameObject* b = box.get()) return b;
    Text* t = line.get();
    return t ? t->gameObject() : nullptr;
}

void ScreenMessage::Awake() {
    current_ = this;
    if (remaining <= 0.0f)
        if (GameObject* b = Box()) b->SetActive(false);
}

void ScreenMessage::Update() {
    if (remaining <= 0.0f) return;
    remaining -= Time::unscaledDeltaTime();
    if (remaining > 0.0f) return;
    // Clamped to exactly 0 so that later frames return at the top and the box is hidden once per
    // line.
    remaining = 0.0f;
    if (GameObject* b = Box()) b->SetActive(false);
}

void ScreenMessage::Display(const std::string& text, float seconds) {
    Text* t = line.get();
    if (!t) return;
    t->text = text;
    if (GameObject* b = Box()) b->SetActive(true);
    // Drawn over whatever else shares its parent.
    transform()->SetAsLastSibling();
    remaining = seconds;
}

void ScreenMessage::Show(const std::string& text, float seconds) {
    last_ = text;
    if (ScreenMessage* screen = current_.get()) screen->Display(text, seconds);
}

const std::string& ScreenMessage::LastText() { return last_; }

std::string ScreenMessage::Shown() {
    ScreenMessage* screen = current_.get();
    Text* t = screen ? screen->line.get() : nullptr;
    // A line with time left still reads as empty when its text object or a parent is inactive.
    if (!t || screen->remaining <= 0.0f || !t->gameObject()->activeInHierarchy()) return {};
    return t->text;
}

void ScreenMessage::Reset() { last_.clear(); }
