#pragma once
// The UI service: it keeps the enabled canvases, runs the layout pass (after LateUpdate, before
// the interface pass), collects the immediate-mode GUI commands and builds the draw list the
// front end draws after each frame. Screen space here is pixels with the origin at the top-left,
// y down; Input and Transform positions of UI objects have the origin at the bottom-left, and
// UiScreen converts between the two (the one place that does).
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace UiScreen {
// Input (origin bottom-left, y up) to screen (origin top-left, y down), at the current height.
Vector2 FromInput(Vector2 inputPosition);
Vector2 ToInput(Vector2 screenPosition);
// A rectangle in world pixels (origin bottom-left, as RectTransform::GetWorldRect) as a screen
// rectangle (origin top-left).
UiRect FromWorldRect(const UiRect& worldRect);
}  // namespace UiScreen

// The interface as it stands: every enabled root canvas on an active object by sortingOrder
// (hierarchy order inside, canvas-group alpha applied, disabled graphics and fully transparent
// ones left out, scroll viewports and masks clipping), then the commands of the last
// immediate-mode pass. The overload that takes a list reuses its storage, so a front end that
// keeps one list makes no allocations once it has grown. Valid at any time on the game thread.
UiDrawList BuildUiDrawList();
void BuildUiDrawList(UiDrawList& out);

// The object of the topmost raycast-target graphic at a screen position (origin top-left), or
// nullptr; the hit test pointer events use.
GameObject* UiRaycast(Vector2 screenPosition);

}  // namespace engine
