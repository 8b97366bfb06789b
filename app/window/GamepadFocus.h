#pragma once
// The gamepad's way through menus and panels: a focus that the d-pad moves between the controls
// the player could click on screen (active, interactable, and not covered by another panel),
// going to the nearest one in the pressed direction. The window draws a frame around it.
#include <optional>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawList.h"

namespace app {

enum class FocusDirection { Up, Down, Left, Right };

class GamepadFocus {
public:
    // Moves the focus on (the first step goes to the control nearest the screen's top-left when
    // nothing usable is focused). Returns the new focus's screen rectangle (origin top-left), or
    // nullopt when no control is on screen.
    std::optional<engine::UiRect> Move(FocusDirection direction, int width, int height);
    // The focused control's rectangle while it can still be clicked; nullopt otherwise.
    std::optional<engine::UiRect> Rect(int width, int height) const;
    // Moves a focused slider by `share` of its range; false when the focus is not on a slider.
    bool Adjust(float share);
    void Clear() { focused_ = engine::Ref<engine::Selectable>(); }

private:
    engine::Ref<engine::Selectable> focused_;
};

// Adds a frame around `rect` to the draw list, drawn over everything.
void AddFocusFrame(engine::UiDrawList& list, const engine::UiRect& rect);

}  // namespace app
