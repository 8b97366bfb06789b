/*
 * Funnels clicks and both setters through Set, which stores the value, updates the graphic's fade
 * and then notifies if asked.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiInternal.h"

namespace engine {

void Toggle::set_isOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    // Stored before listeners run, so a listener that sets the same value again returns early
    // instead of recursing.
    isOn_ = value;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) UiTreeAccess::SetFade(g, isOn_ ? 1.0f : 0.0f);
}

// Set skips unchanged values, so the starting state reaches the graphic from here.
void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

}  // namespace engine
