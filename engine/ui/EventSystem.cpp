/*
 * Turns touches, the mouse and scripted calls into pointer events on UI objects. Each frame the
 * first active system finds the object under each pointer, lets Prepare refresh that pointer's
 * event data, and then runs press, release, hover and drag steps on it. The event data lives on
 * between frames, one per pointer and button, and carries the pressed object, the drag candidate
 * and the hovered chain from one step to the next. The Simulate calls send a pointer of their own
 * through the same steps, so they raise the same events as a device.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInternal.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
constexpr float kDoubleClickSeconds = 0.3f;

// Holds the systems in the order they were enabled; current() takes the first that is still
// active, so a later one takes over when an earlier one is disabled.
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

// Finds the nearest object that is at or above both, which may be one of the two. Separate trees,
// or a null on either side, give nullptr, and the hover code then walks the whole chain up to the
// root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->ParentObject())
        for (GameObject* y = b; y; y = y->ParentObject())
            if (x == y) return x;
    return nullptr;
}

// Canvases nested in another are passed over, since the order of the root canvas is the one that
// counts; an object under no canvas gets 0.
int SortingOrderOf(const GameObject* go) {
    for (const GameObject* up = go; up; up = up->ParentObject())
        if (const Canvas* c = up->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->sortingOrder;
    return 0;
}
}  // namespace

// Only the threshold is taken over: pointers, selection and mouse state belong to the original,
// and a copy starts without them.
EventSystem::EventSystem(const EventSystem& other) : Component(other), pixelDragThreshold(other.pixelDragThreshold) {}

EventSystem* EventSystem::current() {
    for (auto& ref : Enabled())
        if (EventSystem* s = ref.get(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

void EventSystem::OnEnable() {
    for (auto& ref : Enabled())
        if (ref.get() == this) return;
    Enabled().emplace_back(this);
}

void EventSystem::OnDisable() {
    // The entry goes before the exit handlers run, so a handler that asks for current() no longer
    // gets this system. Dead references are swept out in the same pass.
    std::erase_if(Enabled(), [this](const Ref<EventSystem>& ref) { return !ref || ref.get() == this; });
    // What the pointers were over hears that they left; presses and drags are dropped quietly.
    for (auto& p : pointers_) HandlePointerExitAndEnter(p->buttons[0], nullptr);
    pointers_.clear();
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const auto& p : pointers_)
        if (p->buttons[0].pointerEnter) return true;
    // Game code may ask in its Update before this system routed a new finger.
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Raycast(Input::GetTouch(i).position)) return true;
    return false;
}

// A finger that is down is looked up afresh at its present position; other pointers answer from
// the last hover step. Just the first button slot is compared, so the mouse is found under -1 and
// not under the ids of its other buttons.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId == pointerId) return Raycast(t.position) != nullptr;
    }
    for (const auto& p : pointers_)
        if (p->buttons[0].pointerId == pointerId && p->buttons[0].pointerEnter) return true;
    return false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    UiService::Get().Raycast(eventData.position, &results);
}

GameObject* EventSystem::Raycast(Vector2 inputPosition) const { return UiService::Get().Raycast(inputPosition, nullptr); }

// Finds the pointer by source and id together, so the mouse and the scripted pointer stay apart
// although both use -1. Touch pointers are dropped when the finger goes; the other two last until
// the system is disabled.
EventSystem::Pointer& EventSystem::PointerFor(Source source, int id) {
    for (auto& p : pointers_)
        if (p->source == source && p->id == id) return *p;
    // Owned one by one, so a handler that starts another pointer cannot move this one.
    auto p = std::make_unique<Pointer>();
    p->source = source;
    p->id = id;
    for (int b = 0; b < 3; ++b) {
        p->buttons[b].button = static_cast<PointerEventData::InputButton>(b);
        // A finger's slots carry its finger id; mouse and scripted slots count down from -1, so
        // button 0 is -1, button 1 is -2 and button 2 is -3.
        p->buttons[b].pointerId = source == Source::Touch ? id : -1 - b;
    }
    pointers_.push_back(std::move(p));
    return *pointers_.back();
}

// Must run before the press, move and drag steps of a frame, because they and the handlers read
// the position, delta and hit set here. A touch uses just the first slot.
void EventSystem::Prepare(Pointer& p, Vector2 inputPosition, GameObject* over) {
    RaycastResult hit;
    hit.gameObject = over;
    hit.screenPosition = inputPosition;
    hit.sortingOrder = over ? SortingOrderOf(over) : 0;
    const int buttons = p.source == Source::Touch ? 1 : 3;
    for (int b = 0; b < buttons; ++b) {
        PointerEventData& d = p.buttons[b];
        d.Reset();
        // Taken before the position is overwritten on the next line; the other way round the delta
        // would be zero and no drag would ever start.
        d.delta = inputPosition - d.position;
        d.position = inputPosition;
        d.scrollDelta = Vector2(0.0f);
        d.pointerCurrentRaycast = hit;
    }
}

// Selects the nearest object at or above the pressed one that has an interactable Selectable.
// Pressing a label inside a button selects the button; pressing where there is none clears the
// selection.
void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
    GameObject* target = nullptr;
    for (GameObject* go = over; go && !target; go = go->ParentObject())
        for (const auto& c : go->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->IsInteractable()) {
                target = go;
                break;
            }
    if (target != selected_.get()) selected_ = target;
}

// Starts a press: resets the click and drag state, moves the selection, sends pointer down, counts
// the click and notes which object could be dragged. The drag itself begins later, in ProcessDrag.
void EventSystem::ProcessPress(PointerEventData& d, GameObject* overObject) {
    // Held as a reference because the handlers called below may destroy the object; each later use
    // asks for it again.
    Ref<GameObject> over(overObject);
    d.Reset();
    d.eligibleForClick = true;
    d.delta = Vector2(0.0f);
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over.get());

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over.get(), d, &IPointerDownHandler::OnPointerDown);
    Ref<GameObject> pressedRef(pressed);
    // When no object takes the pointer down, the one that would take the click counts as pressed,
    // so an object that handles only clicks still gets them.
    if (!pressed) pressedRef = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());

    const float now = Time::unscaledTime();
    // Presses on the same object at 1.0 s and 1.2 s count 1 and 2; another at 1.6 s comes 0.4 s
    // later and starts again at 1. Unscaled time keeps this independent of the game's time scale.
    if (pressedRef && pressedRef == d.lastPress) d.clickCount = now - d.clickTime < kDoubleClickSeconds ? d.clickCount + 1 : 1;
    else d.clickCount = 1;
    d.clickTime = now;

    d.pointerPress = pressedRef;
    d.rawPointerPress = over;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over.get());
    if (GameObject* drag = d.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Ends a press in a fixed order: pointer up, then click or drop, then end of drag. The dragging
// flag and the drag object are cleared last because the drop and the end of the drag still depend
// on them.
void EventSystem::ProcessRelease(PointerEventData& d, GameObject* overObject) {
    Ref<GameObject> over(overObject);
    d.Reset();
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
    GameObject* pressed = d.pointerPress.get();
    // A click needs the release to resolve to the same object as the press. It takes precedence
    // over a drop, so one release never sends both.
    if (pressed && pressed == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, d, &IPointerClickHandler::OnPointerClick);
    else if (d.pointerDrag && d.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.get(), d, &IDropHandler::OnDrop);

    d.eligibleForClick = false;
    // Saved before pointerPress is cleared; the next press compares against it to count double
    // clicks.
    d.lastPress = d.pointerPress;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    d.dragging = false;
    d.pointerDrag = nullptr;

    // Objects passed over while another was pressed hear about the pointer now.
    if (d.button == PointerEventData::InputButton::Left && over.get() != d.pointerEnter.get()) {
        // Leaving everything first empties pointerEnter, so the second call enters the whole chain
        // under the pointer and not just the part that differs.
        HandlePointerExitAndEnter(d, nullptr);
        HandlePointerExitAndEnter(d, over.get());
    }
}

void EventSystem::ProcessMove(PointerEventData& d, GameObject* over) { HandlePointerExitAndEnter(d, over); }

// Runs each frame but acts only when the pointer moved and the press found a drag handler. The
// first move past the threshold sends begin drag, and the same call goes on to send the first drag
// event.
void EventSystem::ProcessDrag(PointerEventData& d) {
    if (!d.IsPointerMoving() || !d.pointerDrag) return;
    if (!d.dragging) {
        const Vector2 moved = d.pressPosition - d.position;
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root, and measures from the press position, so slow movement
        // adds up. With a threshold of 10, a move of (6, 7) gives 85 against 100 and waits, while
        // (6, 8) gives 100 and starts the drag.
        if (d.useDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
        d.Reset();
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.get(), d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    if (d.pointerPress.get() != d.pointerDrag.get()) {
        // A drag cancels the press of another object: no click follows.
        d.Reset();
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    d.Reset();
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), d, &IDragHandler::OnDrag);
}

void EventSystem::ProcessScroll(PointerEventData& d, GameObject* over, Vector2 delta) {
    d.Reset();
    d.scrollDelta = delta;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, d, &IScrollHandler::OnScroll);
}

// Moves the hover from the old object to the new one, sending exit from the old object upwards and
// then enter from the new one upwards. Parents common to both hear nothing: going from one button
// to its neighbour in a panel leaves the panel hovered.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnterObject) {
    Ref<GameObject> newEnter(newEnterObject);
    // With no old or no new object there is no common parent to stop at, so everything still
    // hovered is left.
    if (!newEnter || !d.pointerEnter) {
        for (size_t i = 0; i < d.hovered.size(); ++i) {
            d.Reset();
            ExecuteEvents::Execute<IPointerExitHandler>(d.hovered[i].get(), d, &IPointerExitHandler::OnPointerExit);
        }
        d.hovered.clear();
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter == newEnter) return;
    GameObject* common = FindCommonRoot(d.pointerEnter.get(), newEnter.get());
    if (GameObject* old = d.pointerEnter.get()) {
        // The chain is collected before any handler runs, since a handler may change the
        // hierarchy; an object gone by its turn is skipped.
        std::vector<Ref<GameObject>> leaving;
        for (GameObject* t = old; t && t != common; t = t->ParentObject()) leaving.emplace_back(t);
        for (auto& ref : leaving) {
            GameObject* t = ref.get();
            if (!t) continue;
            d.Reset();
            ExecuteEvents::Execute<IPointerExitHandler>(t, d, &IPointerExitHandler::OnPointerExit);
            std::erase(d.hovered, ref);
        }
    }
    // Set before the enter handlers run, so a handler that asks whether the pointer is over the UI
    // already gets the new answer.
    d.pointerEnter = newEnter;
    std::vector<Ref<GameObject>> entering;
    for (GameObject* t = newEnter.get(); t && t != common; t = t->ParentObject()) entering.emplace_back(t);
    for (auto& ref : entering) {
        GameObject* t = ref.get();
        if (!t) continue;
        d.Reset();
        ExecuteEvents::Execute<IPointerEnterHandler>(t, d, &IPointerEnterHandler::OnPointerEnter);
        d.hovered.push_back(ref);
    }
}

// ---- devices ----------------------------------------------------------------------------------

void EventSystem::ProcessTouches() {
    // Pointers whose finger is not reported again below keep false, which is how a vanished finger
    // is noticed.
    for (auto& p : pointers_)
        if (p->source == Source::Touch) p->seen = false;
    const int n = Input::touchCount();
    for (int i = 0; i < n; ++i) {
        const Touch t = Input::GetTouch(i);
        Pointer& p = PointerFor(Source::Touch, t.fingerId);
        p.seen = true;
        Ref<GameObject> over(Raycast(t.position));
        Prepare(p, t.position, over.get());
        PointerEventData& d = p.buttons[0];
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (t.phase == TouchPhase::Began) {
            // A new finger has not hovered before touching, so enter is sent ahead of the press.
            HandlePointerExitAndEnter(d, over.get());
            ProcessPress(d, over.get());
        }
        if (released) {
            ProcessRelease(d, over.get());
            HandlePointerExitAndEnter(d, nullptr);
            p.seen = false;   // a lifted finger is forgotten below
            continue;
        }
        ProcessMove(d, over.get());
        ProcessDrag(d);
    }
    // Fingers that are gone (lifted, or taken away without a word) end what they were doing.
    for (auto& p : pointers_) {
        if (p->source != Source::Touch || p->seen) continue;
        PointerEventData& d = p->buttons[0];
        // A finger lifted in the loop above has had both cleared by its release, so it is not
        // released twice.
        if (d.pointerPress || d.pointerDrag) ProcessRelease(d, nullptr);
        HandlePointerExitAndEnter(d, nullptr);
    }
    std::erase_if(pointers_, [](const std::unique_ptr<Pointer>& p) { return p->source == Source::Touch && !p->seen; });
}

void EventSystem::ProcessMouse() {
    const Vector3 m = Input::mousePosition();
    const Vector2 pos{m.x, m.y};
    // The first position seen is only a starting point. Without this, a mouse resting away from
    // the initial lastMouse_ would count as moved.
    if (!mouseKnown_) {
        mouseKnown_ = true;
        lastMouse_ = pos;
    }
    // The mouse stays out of play until it moves, scrolls or uses a button, so an untouched one
    // hovers nothing. Once seen, it is handled on each frame without touches.
    if (!mouseSeen_) {
        bool active = pos != lastMouse_ || Input::mouseScrollDelta() != Vector2(0.0f);
        for (int b = 0; b < 3; ++b)
            active = active || Input::GetMouseButton(b) || Input::GetMouseButtonDown(b) || Input::GetMouseButtonUp(b);
        if (!active) return;
        mouseSeen_ = true;
    }
    lastMouse_ = pos;
    Pointer& p = PointerFor(Source::Mouse, -1);
    Ref<GameObject> over(Raycast(pos));
    Prepare(p, pos, over.get());
    // Press comes before release, so a button that went down and up within one frame still makes a
    // whole click. Hover is kept in the first slot alone; otherwise each object would hear enter
    // and exit three times.
    for (int b = 0; b < 3; ++b) {
        PointerEventData& d = p.buttons[b];
        if (Input::GetMouseButtonDown(b)) ProcessPress(d, over.get());
        if (Input::GetMouseButtonUp(b)) ProcessRelease(d, over.get());
        if (b == 0) ProcessMove(d, over.get());
        ProcessDrag(d);
    }
    const Vector2 scroll = Input::mouseScrollDelta();
    if (scroll != Vector2(0.0f)) ProcessScroll(p.buttons[0], over.get(), scroll);
}

void EventSystem::Update() {
    // Further enabled systems stay idle, so one input is not handled twice.
    if (current() != this) return;
    ProcessTouches();
    // The mouse is skipped while fingers are down, so a contact reported both as touch and as
    // mouse acts once.
    if (Input::touchCount() == 0) ProcessMouse();
}

// ---- scripted pointer -------------------------------------------------------------------------

EventSystem::Pointer& EventSystem::MoveScripted(Vector2 pos, Ref<GameObject>& over) {
    // The scripted pointer persists between calls, so a down, some moves and an up made separately
    // form one gesture.
    Pointer& p = PointerFor(Source::Scripted, -1);
    over = Raycast(pos);
    Prepare(p, pos, over.get());
    ProcessMove(p.buttons[0], over.get());
    for (auto& d : p.buttons) ProcessDrag(d);
    return p;
}

void EventSystem::SimulatePointerDown(Vector2 screenPosition, PointerEventData::InputButton button) {
    // Raycasts and event data use input coordinates, while the Gui calls get the caller's screen
    // position unchanged.
    const Vector2 pos = UiScreen::ToInput(screenPosition);
    Ref<GameObject> over;
    Pointer& p = MoveScripted(pos, over);
    ProcessPress(p.buttons[static_cast<int>(button)], over.get());
    if (button == PointerEventData::InputButton::Left) UiService::Get().GuiPress(screenPosition);
}

void EventSystem::SimulatePointerMove(Vector2 screenPosition) {
    const Vector2 pos = UiScreen::ToInput(screenPosition);
    Ref<GameObject> over;
    MoveScripted(pos, over);
    UiService::Get().GuiMove(screenPosition);
}

void EventSystem::SimulatePointerUp(Vector2 screenPosition, PointerEventData::InputButton button) {
    const Vector2 pos = UiScreen::ToInput(screenPosition);
    Ref<GameObject> over;
    Pointer& p = MoveScripted(pos, over);
    // Drag handlers may have moved things (a dragged icon): the release looks again.
    ProcessRelease(p.buttons[static_cast<int>(button)], Raycast(pos));
    if (button == PointerEventData::InputButton::Left) UiService::Get().GuiRelease(screenPosition);
}

void EventSystem::SimulateClick(Vector2 screenPosition) {
    SimulatePointerDown(screenPosition);
    SimulatePointerUp(screenPosition);
}

void EventSystem::SimulateDrag(Vector2 from, Vector2 to, int steps) {
    // A count of zero or less becomes 1, which also keeps the division below valid.
    steps = std::max(1, steps);
    SimulatePointerDown(from);
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 skips the start, where the press already happened. From x = 0 to 100 in
        // 4 steps the moves land on 25, 50, 75 and 100, so the release comes at a point already
        // reached.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        SimulatePointerMove(from + (to - from) * t);
    }
    SimulatePointerUp(to);
}

void EventSystem::SimulateScroll(Vector2 screenPosition, Vector2 delta) {
    const Vector2 pos = UiScreen::ToInput(screenPosition);
    Pointer& p = PointerFor(Source::Scripted, -1);
    Ref<GameObject> over(Raycast(pos));
    Prepare(p, pos, over.get());
    // Hover is brought up to date before the scroll is sent; drags are not advanced here, unlike
    // in the other scripted calls.
    ProcessMove(p.buttons[0], over.get());
    ProcessScroll(p.buttons[0], over.get(), delta);
}

}  // namespace engine
