#pragma once
// What a pointer event tells its handler, and the handler interfaces a component implements to
// receive pointer events. Positions are screen pixels with the origin at the bottom-left, as
// Input::mousePosition reports them (and as Transform::position of UI objects reads), so a
// handler can place a dragged icon with transform()->set_position(eventData.position).
// Objects the event names are handles: they read as empty once the object is destroyed.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

// The graphic a pointer is over.
struct RaycastResult {
    Ref<GameObject> gameObject;    // the object of the topmost graphic hit; empty when none
    Vector2 screenPosition{0.0f};  // where it was hit (origin bottom-left)
    int sortingOrder = 0;          // of the root canvas it lies on
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    enum class InputButton { Left, Right, Middle };

    // Mouse buttons are -1 (left), -2 (right) and -3 (middle); touches use their finger id; the
    // scripted pointer of EventSystem::SimulatePointer* is -1 like the left mouse button.
    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position{0.0f};        // now
    Vector2 delta{0.0f};           // since the previous event of this pointer
    Vector2 pressPosition{0.0f};   // where the current press began
    Vector2 scrollDelta{0.0f};     // wheel movement of a scroll event (y > 0: away from the player)
    int clickCount = 0;            // 2 for the second click within 0.3 s on the same object
    float clickTime = 0.0f;        // unscaled time of the last press

    Ref<GameObject> pointerEnter;      // the object the pointer is over (the raycast hit)
    Ref<GameObject> pointerPress;      // the object that took the press (or the click handler)
    Ref<GameObject> rawPointerPress;   // the object hit by the press, handler or not
    Ref<GameObject> lastPress;         // pointerPress of the previous press
    Ref<GameObject> pointerDrag;       // the drag handler of the current press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;   // every object the pointer has entered and not left

    bool eligibleForClick = false;     // still a click if released over pointerPress
    bool dragging = false;
    bool useDragThreshold = true;      // a handler may clear it in OnInitializePotentialDrag

    // A handler marks the event as dealt with; the flag is cleared before each new event.
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0.0f; }

private:
    bool used_ = false;
};

// Each interface is one event; a component implements the ones it wants. An event is sent to
// every enabled component on the target object that implements it.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
