#pragma once
// The on-screen joystick: a pad (_background) with a knob (_hendl). Pressing or dragging on the
// pad points InputDirection from the pad's centre to the finger, as a fraction of the pad's half
// size (x right, y up, z 0), never longer than 1; the knob follows at a third of the pad's size.
// Letting go returns both to rest. The direction is shared by every joystick, as the controls
// read it without knowing which pad is on screen.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

class VirtualJoystick : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> _background;   // the pad
    engine::Ref<engine::RectTransform> _hendl;        // the knob
    static inline engine::Vector3 InputDirection{0.0f, 0.0f, 0.0f};

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    void Point(engine::Vector2 screenPosition);
};
