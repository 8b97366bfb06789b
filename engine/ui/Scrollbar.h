#pragma once
// A scrollbar: a handle of relative length `size` (0..1) sliding along its track, at `value`
// (0..1; with numberOfSteps > 1 only that many evenly spaced values). The handle's anchors are
// set from the two, inside the rectangle of the handle's parent. Dragging moves the handle with
// the pointer; pressing the track outside the handle moves the handle to the pointer. Changes
// by the pointer or set_value call onValueChanged; SetValueWithoutNotify does not.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    Scrollbar() = default;

    Ref<RectTransform> handleRect;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    int numberOfSteps = 0;
    UiEvent<float> onValueChanged;

    float value() const;
    // Clamped to [0, 1] (and snapped to steps); calls onValueChanged when it changes.
    // Non-finite values are ignored.
    void set_value(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return size_; }
    // Clamped to [0, 1]; non-finite values are ignored.
    void set_size(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    int axis() const;
    bool reversed() const;

    float value_ = 0.0f;
    float size_ = 0.2f;
    Vector2 shown_{-1.0f, -1.0f};   // value and size the handle last showed
    Vector2 grabOffset_{0.0f};
};

}  // namespace engine
