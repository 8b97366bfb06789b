#pragma once
// The base of the controls (Button, Toggle, Slider, Scrollbar): the interactable switch and
// the colour tint of the control's target graphic for its state (normal, highlighted while the
// pointer is over it, pressed while held, disabled while it cannot be used). A control is
// interactable when its own flag is set and every canvas group above it allows interaction.
// Without a targetGraphic, the graphic on the control's own object is tinted.
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Image;

struct ColorBlock {
    Vector4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vector4 highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Vector4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Vector4 disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
};

enum class SelectableTransition { None, ColorTint };

class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    // Own flag and every canvas group above; false while inactive.
    bool IsInteractable() const;
    bool IsPressed() const { return state_.inside && state_.down; }
    bool IsHighlighted() const { return state_.inside; }
    // The target graphic (or the graphic on this object) when it is an Image; else nullptr.
    Image* image() const;
    // The graphic the tint goes to: targetGraphic, else the graphic on this object.
    Graphic* tintTarget() const;

    // The pointer handlers track hover and the left-button press for the tint; controls that
    // override them call these first.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    // A disabled control forgets hover and press and leaves its graphic untinted.
    void OnDisable() override;

    // The tint for the current state (canvas groups allowing interaction or not).
    Vector4 StateColor(bool groupsAllow) const;

protected:
    explicit Selectable(uint16_t extraRoles = 0) : UiBehaviour(static_cast<uint16_t>(UiRole::Selectable | extraRoles)) {}
    Selectable(const Selectable&) = default;

private:
    // Pointer state belongs to this control only: a copy starts neither pressed nor hovered.
    struct PointerState {
        bool inside = false;
        bool down = false;
        PointerState() = default;
        PointerState(const PointerState&) {}
        PointerState& operator=(const PointerState&) { return *this; }
    };
    PointerState state_;
};

}  // namespace engine
