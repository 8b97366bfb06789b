#pragma once
// Something drawn on a canvas: the base of Image and Text. A graphic is drawn while it is
// enabled and its object is active, in its object's RectTransform rectangle, with its colour
// times the alpha of the canvas groups above it. raycastTarget says whether pointer events can
// hit it; the event goes to the first handler found on its object or above (EventSystem.h).
#include "engine/math/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public UiBehaviour {
public:
    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    // The object's RectTransform, added when missing; nullptr only while detached.
    RectTransform* rectTransform() const;
    // The canvas this graphic is drawn on, or nullptr outside any canvas.
    Canvas* canvas() const;

    // The colour the UI draws: color times the tint of the control that owns this graphic
    // (pressed, highlighted, disabled) and the toggle fade, before canvas groups apply.
    Vector4 drawColor() const;

protected:
    explicit Graphic(uint16_t extraRoles = 0) : UiBehaviour(static_cast<uint16_t>(UiRole::Graphic | extraRoles)) {}
    Graphic(const Graphic&) = default;

private:
    friend class Selectable;
    friend class Toggle;
    friend struct UiTreeAccess;
    Vector4 tint_{1.0f, 1.0f, 1.0f, 1.0f};   // set by a Selectable that targets this graphic
    float fadeAlpha_ = 1.0f;                 // set by a Toggle that shows this graphic when on
};

}  // namespace engine
