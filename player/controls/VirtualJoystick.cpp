#include "player/controls/VirtualJoystick.h"

#include <cmath>

using engine::Vector2;

void VirtualJoystick::OnPointerDown(engine::PointerEventData& eventData) { Point(eventData.position); }

void VirtualJoystick::OnDrag(engine::PointerEventData& eventData) { Point(eventData.position); }

void VirtualJoystick::OnPointerUp(engine::PointerEventData&) {
    InputDirection = engine::Vec3::zero;
    if (engine::RectTransform* knob = _hendl.get()) knob->set_anchoredPosition({0.0f, 0.0f});
}

void VirtualJoystick::Point(Vector2 screenPosition) {
    engine::RectTransform* pad = _background.get();
    if (!pad) return;
    Vector2 local(0.0f);
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(pad, screenPosition, &local)) return;
    engine::UiRect rect = pad->rect();
    Vector2 size(rect.width, rect.height);
    if (!(size.x > 0.0f && size.y > 0.0f)) return;
    local /= size;
    // The local point is measured from the pad's pivot: (2 x + 2 pivot - 1) runs from -1 at the
    // pad's left edge to 1 at its right edge for any pivot (+1 for a pivot at 1, -1 at 0).
    Vector2 pivot = pad->pivot();
    engine::Vector3 direction(2.0f * local.x + (2.0f * pivot.x - 1.0f), 2.0f * local.y + (2.0f * pivot.y - 1.0f), 0.0f);
    if (!engine::Mathf::IsFinite(direction)) return;
    if (engine::Vec3::SqrMagnitude(direction) > 1.0f) direction = engine::Vec3::Normalized(direction);
    InputDirection = direction;
    if (engine::RectTransform* knob = _hendl.get())
        knob->set_anchoredPosition({direction.x * size.x / 3.0f, direction.y * size.y / 3.0f});
}
