#pragma once
// The event system turns pointers into UI events. One per scene (a component on some object);
// EventSystem::current() is the first one enabled. Every frame, in its Update, the current event
// system reads Input: every touch is a pointer of its own (finger id); with no touches, the
// mouse is one pointer with three buttons (once it has moved, been pressed or scrolled, so a
// headless run without a mouse gets no hover events). For each pointer it raycasts the
// canvases: the topmost graphic under the pointer that is a raycast target, enabled, inside
// any clipping viewport and under no canvas group that blocks raycasts (root canvases of higher
// sortingOrder first, later siblings before earlier ones). Events then go as follows:
// - enter/exit: every object from the hit graphic's object up to the first object shared with
//   the previous one gets OnPointerEnter / OnPointerExit (also while dragging);
// - press: OnPointerDown goes to the first handler at or above the hit (ExecuteHierarchy); that
//   object (or else the first click handler above the hit) becomes pointerPress, the first drag
//   handler above the hit becomes pointerDrag and gets OnInitializePotentialDrag;
// - move while pressed: once the pointer is pixelDragThreshold pixels from where the press
//   began (unless a handler cleared useDragThreshold), pointerDrag gets OnBeginDrag, then
//   OnDrag on every move; a press on another object than the dragged one is cancelled
//   (OnPointerUp, no click);
// - release: pointerPress gets OnPointerUp; then OnPointerClick when the pointer is still over
//   the pressed object's click handler, else OnDrop goes to the first drop handler at or above
//   the object under the pointer, if a drag was running; then pointerDrag gets OnEndDrag;
// - wheel: OnScroll to the first scroll handler at or above the hit.
// Handlers run on the game thread in the event system's Update. The scripted pointer
// (SimulatePointer*) goes through exactly the same steps at once, as a mouse of its own, and
// also reaches the immediate-mode GUI (GUI.h); its positions are screen pixels with the origin
// at the top-left, the space of the draw list and RectTransform::screenRect.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem final : public Component {
public:
    EventSystem() = default;
    // A copy has the settings only; pointers and selection start empty.
    EventSystem(const EventSystem& other);

    // The first enabled event system, or nullptr when the scenes have none.
    static EventSystem* current();

    int pixelDragThreshold = 10;

    // True while some pointer (mouse, touch or scripted) is over a UI graphic that takes
    // raycasts; game code asks before acting on a click or touch in the world. A finger that
    // touches this frame is looked up at once, whether or not its events were routed yet.
    bool IsPointerOverGameObject() const;
    // The same for one pointer id (-1 the mouse or the scripted pointer, else a finger id).
    bool IsPointerOverGameObject(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Pressing a control selects it; pressing anything else clears the selection.
    void SetSelectedGameObject(GameObject* selected) { selected_ = selected; }

    // Every raycast-target graphic under the pointer's position (origin bottom-left), topmost
    // first, into `results` (cleared first).
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    // The scripted pointer: positions in screen pixels, origin top-left. Each call routes its
    // events at once. Down and Up take the button; Move drags with whatever is held.
    void SimulatePointerDown(Vector2 screenPosition, PointerEventData::InputButton button = PointerEventData::InputButton::Left);
    void SimulatePointerMove(Vector2 screenPosition);
    void SimulatePointerUp(Vector2 screenPosition, PointerEventData::InputButton button = PointerEventData::InputButton::Left);
    // Down and up at one place.
    void SimulateClick(Vector2 screenPosition);
    // Down at `from`, moves in `steps` equal steps to `to`, up at `to`.
    void SimulateDrag(Vector2 from, Vector2 to, int steps = 4);
    // A wheel movement at a place (y > 0: away from the player).
    void SimulateScroll(Vector2 screenPosition, Vector2 delta);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Source { Mouse, Touch, Scripted };
    struct Pointer {
        Source source = Source::Mouse;
        int id = -1;
        PointerEventData buttons[3];   // left (also the hover state), right, middle
        bool seen = false;             // touches: still reported this frame
    };

    Pointer& PointerFor(Source source, int id);
    // Moves the scripted pointer to `inputPosition`: enter/exit and drag events, as a real move.
    // `over` receives what was under the pointer before those events ran.
    Pointer& MoveScripted(Vector2 inputPosition, Ref<GameObject>& over);
    GameObject* Raycast(Vector2 inputPosition) const;
    // Moves every button's data of the pointer to a new position and hit.
    void Prepare(Pointer& p, Vector2 inputPosition, GameObject* over);
    void ProcessPress(PointerEventData& data, GameObject* over);
    void ProcessRelease(PointerEventData& data, GameObject* over);
    void ProcessMove(PointerEventData& data, GameObject* over);
    void ProcessDrag(PointerEventData& data);
    void ProcessScroll(PointerEventData& data, GameObject* over, Vector2 delta);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* over);
    void ProcessTouches();
    void ProcessMouse();

    std::vector<std::unique_ptr<Pointer>> pointers_;
    Ref<GameObject> selected_;
    bool mouseSeen_ = false;
    bool mouseKnown_ = false;
    Vector2 lastMouse_{0.0f};
};

}  // namespace engine
