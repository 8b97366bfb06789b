/*
 * Converts between a number in a range, a fraction of that range, and the anchors of a fill and a
 * handle. Pointer input becomes a fraction in UpdateDrag, then a value in set_normalizedValue, and
 * reaches Set, which clamps, redraws and notifies in that order. Reads clamp again, because the
 * range fields are public and can change after the value was stored.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}
bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clamp(float v) const {
    // std::clamp needs its bounds in order, so a minValue above maxValue is swapped here. Rounding
    // can leave the range, hence the second clamp: with a range of 0..2.6, 2.6 rounds to 3 and
    // returns to 2.6.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::clamp(std::round(v), lo, hi);
    return v;
}

float Slider::value() const { return Clamp(value_); }
void Slider::set_value(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value());
}
void Slider::set_normalizedValue(float v) {
    if (!std::isfinite(v)) return;
    set_value(Mathf::Lerp(minValue, maxValue, v));
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    const float before = value();
    value_ = Clamp(v);
    if (value_ == before) return;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    shownNormalized_ = n;
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Image* fillImage = fill->gameObject()->GetComponent<Image>();
        Vector2 min{0.0f}, max{1.0f};
        // A Filled image shows the fraction through its fill amount and keeps its full rectangle;
        // stretching the anchors as well would apply the fraction twice. Other fills at 0.3 span
        // 0..0.3, or 0.7..1 when reversed.
        if (fillImage && fillImage->type == ImageType::Filled) {
            fillImage->set_fillAmount(n);
        } else if (reversed()) {
            min[a] = 1.0f - n;
        } else {
            max[a] = n;
        }
        fill->set_anchorMin(min);
        fill->set_anchorMax(max);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 min{0.0f}, max{1.0f};
        // Equal anchors pin the handle to one point along the axis.
        min[a] = max[a] = reversed() ? 1.0f - n : n;
        handle->set_anchorMin(min);
        handle->set_anchorMax(max);
    }
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::LateUpdate() {
    // The range may have changed since the value was set.
    if (normalizedValue() != shownNormalized_) UpdateVisuals();
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Cleared first, so that a press outside the handle does not reuse the grip of an earlier one.
    // OnDrag relies on the offset left here.
    grabOffset_ = Vector2(0.0f);
    RectTransform* handle = handleRect.get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position)) {
        // Grabbing the handle keeps the grip, so the value does not jump to the pointer.
        grabOffset_ = eventData.position - handle->GetWorldRect().center();
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = RectTransform::ParentOf(handleRect.get());
    if (!area) area = RectTransform::ParentOf(fillRect.get());
    if (!area) area = gameObject()->GetComponent<RectTransform>();
    if (!area) return;
    const UiRect r = area->GetWorldRect();
    const int a = axis();
    const float length = a == 0 ? r.width : r.height;
    // A rectangle with no length has no fraction to compute, so the value stays as it is.
    if (!(length > 0.0f)) return;
    const float start = a == 0 ? r.x : r.y;
    // In an area of 200 starting at 100, a pointer at 150 gives 0.25, or 0.75 once reversed. On a
    // whole-number range of 0..10, 0.25 means 2.5, which Clamp rounds to 3, so the handle moves in
    // steps.
    const float t = Mathf::Clamp01(((eventData.position - grabOffset_)[a] - start) / length);
    set_normalizedValue(reversed() ? 1.0f - t : t);
}

}  // namespace engine
