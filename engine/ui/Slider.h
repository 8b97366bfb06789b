#pragma once
// A slider: a value between minValue and maxValue (whole numbers only when wholeNumbers is
// set), shown by a fill rectangle stretched from the start to the value and a handle at the
// value. Pressing on the slider moves the value to the pointer (grabbing the handle keeps the
// grip offset) and dragging follows the pointer along `direction`, inside the rectangle of the
// handle's parent (else the fill's parent, else the slider's own). Changes made by the pointer
// or set_value call onValueChanged with the new value; SetValueWithoutNotify does not.
// The value always reads clamped to the current range, so changing minValue or maxValue
// re-clamps it without a notice.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Slider() = default;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const;
    // Clamps (and rounds for wholeNumbers); calls onValueChanged when the value changes.
    // Non-finite values are ignored.
    void set_value(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void set_normalizedValue(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    int axis() const;
    bool reversed() const;

    float value_ = 0.0f;
    float shownNormalized_ = -1.0f;   // the fraction the fill and handle last showed
    Vector2 grabOffset_{0.0f};
};

}  // namespace engine
