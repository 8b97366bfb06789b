/*
 * Turns a value and a relative size into the anchors of a handle, and pointer positions back into
 * a value. Pointer presses and drags go through UpdateDrag to Set, which stores the value, moves
 * the handle and then notifies, so listeners find the handle already in place. The stored value
 * stays unsnapped; value() applies the steps on each read.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Scrollbar::axis() const {
    return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft ? 0 : 1;
}
bool Scrollbar::reversed() const {
    return direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
}

float Scrollbar::value() const {
    float v = value_;
    // With 5 steps, 0.3 becomes round(1.2) / 4 = 0.25.
    if (numberOfSteps > 1) v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    return v;
}
void Scrollbar::set_value(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    // Snapped readings are compared: with 5 steps, going from 0.3 to 0.35 is stored, but both read
    // 0.25 and nobody is notified.
    const float before = value();
    value_ = Mathf::Clamp01(v);
    if (value() == before) return;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value());
}

void Scrollbar::set_size(float v) {
    if (!std::isfinite(v)) return;
    size_ = Mathf::Clamp01(v);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    shown_ = {value(), size_};
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int a = axis();
    // The handle can travel only the part of the track it does not cover. Value 0.25 with size 0.2
    // gives a movement of 0.2, so the anchors are 0.2..0.4, or 0.6..0.8 when reversed.
    const float movement = Mathf::Clamp01(value()) * (1.0f - size_);
    Vector2 min{0.0f}, max{1.0f};
    if (reversed()) {
        min[a] = 1.0f - movement - size_;
        max[a] = 1.0f - movement;
    } else {
        min[a] = movement;
        max[a] = movement + size_;
    }
    handle->set_anchorMin(min);
    handle->set_anchorMax(max);
}

void Scrollbar::OnEnable() { UpdateVisuals(); }

void Scrollbar::LateUpdate() {
    // Catches a change of numberOfSteps, a public field that alters the reading without passing
    // through Set.
    if (Vector2(value(), size_) != shown_) UpdateVisuals();
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    RectTransform* handle = handleRect.get();
    if (!handle || RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position)) return;
    // A press on the track brings the handle's middle to the pointer.
    grabOffset_ = Vector2(0.0f);
    UpdateDrag(eventData);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    grabOffset_ = Vector2(0.0f);
    RectTransform* handle = handleRect.get();
    // The grip is taken where the button went down, as the pointer may have moved before the drag
    // began.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.pressPosition))
        grabOffset_ = eventData.pressPosition - handle->GetWorldRect().center();
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* container = RectTransform::ParentOf(handleRect.get());
    if (!container) return;
    const UiRect r = container->GetWorldRect();
    const int a = axis();
    const float length = a == 0 ? r.width : r.height;
    const float remaining = length * (1.0f - size_);
    if (!(remaining > 0.0f)) return;
    const float start = a == 0 ? r.x : r.y;
    // Undoes the mapping of UpdateVisuals: on a track of 200 with size 0.2, a handle centre at 100
    // gives (100 - 20) / 160 = 0.5. Results beyond the ends are clamped by set_value.
    const float handleCenter = (eventData.position - grabOffset_)[a] - start;
    const float t = (handleCenter - length * size_ * 0.5f) / remaining;
    set_value(reversed() ? 1.0f - t : t);
}

}  // namespace engine
