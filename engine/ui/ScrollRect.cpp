/*
 * Scrolls a content rectangle behind a view by changing its anchoredPosition, and keeps up to two
 * scrollbars in step with it. GetBounds measures both rectangles in world pixels, and the
 * position, clamping and scrollbar code works from those bounds. Drags, the wheel and the
 * normalized-position setters all end in MoveContentBy, which converts pixels to the parent's
 * units. LateUpdate later compares the bounds with those kept in session_, and only there are the
 * scrollbars updated and onValueChanged raised.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {
// Pixels per unit of the content's parent, which is what anchoredPosition is measured in.
Vector2 ParentScale(const RectTransform* content) {
    // Dividing the content's own scale out of its world scale leaves the parent's: world 1 with
    // local 0.5 gives 2. A zero local scale gives 0, which callers must test for before they
    // divide by the result.
    const Vector2 own = content->worldScale();
    const Vector3 local = content->transform()->localScale();
    return {local.x != 0.0f ? own.x / local.x : 0.0f, local.y != 0.0f ? own.y / local.y : 0.0f};
}
}  // namespace

ScrollRect::ScrollRect() : UiBehaviour(UiRole::ScrollRect) {}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject() ? RectTransform::Of(gameObject()) : nullptr;
}

bool ScrollRect::GetBounds(Bounds& view, Bounds& contentBounds) const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return false;
    const UiRect vw = v->GetWorldRect();
    view = {{vw.x, vw.y}, {vw.x + vw.width, vw.y + vw.height}};
    const UiRect cw = c->GetWorldRect();
    Vector2 size{cw.width, cw.height};
    Vector2 center{cw.x + cw.width * 0.5f, cw.y + cw.height * 0.5f};
    const Vector2 excess = view.size() - size;
    const Vector2 pivot = c->pivot();
    // Grows the bounds of a small content to the view's size. With a view of 100, a content of 60
    // starting at x and a pivot of 0, the centre shifts from x + 30 to x + 50, so the left edge
    // stays at x and the right one moves out by 40.
    for (int a = 0; a < 2; ++a) {
        if (excess[a] <= 0.0f) continue;
        center[a] -= excess[a] * (pivot[a] - 0.5f);
        size[a] = view.size()[a];
    }
    contentBounds = {center - size * 0.5f, center + size * 0.5f};
    return true;
}

float ScrollRect::NormalizedAlong(int axis) const {
    Bounds view, bounds;
    if (!GetBounds(view, bounds)) return 0.0f;
    const float contentSize = bounds.size()[axis];
    const float viewSize = view.size()[axis];
    // With nothing hidden there is no range to divide by, so the result only tells whether the
    // content's left or bottom edge lies before the view's.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return view.min[axis] > bounds.min[axis] + 0.001f ? 1.0f : 0.0f;
    // A view of 0..100 over content at -50..250 gives 50 / 200 = 0.25.
    return (view.min[axis] - bounds.min[axis]) / (contentSize - viewSize);
}

// The inverse of NormalizedAlong: for the same view and content, 0.25 puts the content's minimum
// at 0 - 0.25 * 200 = -50. The value is not clamped here.
void ScrollRect::SetNormalizedAlong(int axis, float value) {
    if (!std::isfinite(value)) return;
    Bounds view, bounds;
    if (!GetBounds(view, bounds)) return;
    const float hidden = bounds.size()[axis] - view.size()[axis];
    const float wantedMin = view.min[axis] - value * hidden;
    Vector2 delta{0.0f};
    delta[axis] = wantedMin - bounds.min[axis];
    // UpdateScrollbars sets a scrollbar whose listener can call back here with the position just
    // read; the threshold drops the rounding-sized move that this gives.
    if (std::abs(delta[axis]) > 0.01f) MoveContentBy(delta);
}

Vector2 ScrollRect::normalizedPosition() const { return {NormalizedAlong(0), NormalizedAlong(1)}; }
void ScrollRect::set_normalizedPosition(Vector2 value) {
    SetNormalizedAlong(0, value.x);
    SetNormalizedAlong(1, value.y);
}
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedAlong(0); }
void ScrollRect::set_horizontalNormalizedPosition(float value) { SetNormalizedAlong(0, value); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedAlong(1); }
void ScrollRect::set_verticalNormalizedPosition(float value) { SetNormalizedAlong(1, value); }

// Returns the correction to add to a proposed move so that no gap opens at an edge. With the view
// at 0..100 and content at -50..250, a move of +80 would bring the left edge to 30, so the result
// is -30 and the net move +50. Because GetBounds widens small content, at most one edge per axis
// can be out.
Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
    Vector2 offset{0.0f};
    if (movementType == ScrollMovementType::Unrestricted) return offset;
    Bounds view, bounds;
    if (!GetBounds(view, bounds)) return offset;
    const Vector2 min = bounds.min + delta;
    const Vector2 max = bounds.max + delta;
    if (horizontal) {
        const float maxOffset = view.max.x - max.x;
        const float minOffset = view.min.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        const float maxOffset = view.max.y - max.y;
        const float minOffset = view.min.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::MoveContentBy(Vector2 deltaPixels) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 scale = ParentScale(c);
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    c->set_anchoredPosition(c->anchoredPosition() + deltaPixels / scale);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
    RectTransform* c = content.get();
    if (!c) return;
    session_.dragging = true;
    session_.pointerStart = eventData.position;
    session_.contentStart = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!session_.dragging || eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 scale = ParentScale(c);
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const Vector2 current = c->anchoredPosition();
    // Measured from the start of the drag, not from the last event, so content held at an edge
    // stays there until the pointer has come back by the overshoot.
    Vector2 target = session_.contentStart + (eventData.position - session_.pointerStart) / scale;
    if (!horizontal) target.x = current.x;
    if (!vertical) target.y = current.y;
    const Vector2 delta = (target - current) * scale;
    MoveContentBy(delta + ClampOffset(delta));
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    session_.dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !content.get()) return;
    Vector2 delta = eventData.scrollDelta;
    // Away from the player is positive on the wheel; it shows what lies above, so the content
    // moves down.
    delta.y = -delta.y;
    // With a single axis on, the larger wheel component drives it, so a sideways wheel also
    // scrolls a vertical list.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    // Sensitivity is in the parent's units but clamping needs pixels: one notch at 30 and scale 2
    // is 60 pixels, which MoveContentBy turns back into 30 units.
    const Vector2 pixels = delta * scrollSensitivity * ParentScale(content.get());
    MoveContentBy(pixels + ClampOffset(pixels));
}

// LateUpdate also calls this to relink, after Unlink: registering over a live link would overwrite
// the id needed to remove the old listener.
void ScrollRect::OnEnable() {
    Ref<ScrollRect> self(this);
    if (Scrollbar* h = horizontalScrollbar.get()) {
        session_.linkedHorizontal = h;
        session_.horizontalListener = h->onValueChanged.AddListener([self](float v) {
            if (ScrollRect* s = self.get()) s->set_horizontalNormalizedPosition(v);
        });
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        session_.linkedVertical = v;
        session_.verticalListener = v->onValueChanged.AddListener([self](float value) {
            if (ScrollRect* s = self.get()) s->set_verticalNormalizedPosition(value);
        });
    }
}

// Goes by the linked references, since the public scrollbar fields may already name other
// scrollbars.
void ScrollRect::Unlink() {
    if (Scrollbar* h = session_.linkedHorizontal.get()) h->onValueChanged.RemoveListener(session_.horizontalListener);
    if (Scrollbar* v = session_.linkedVertical.get()) v->onValueChanged.RemoveListener(session_.verticalListener);
    session_.linkedHorizontal = nullptr;
    session_.linkedVertical = nullptr;
    session_.horizontalListener = session_.verticalListener = 0;
}

void ScrollRect::OnDisable() {
    Unlink();
    session_.dragging = false;
    session_.havePrevious = false;
}

void ScrollRect::UpdateScrollbars() {
    Bounds view, bounds;
    if (!GetBounds(view, bounds)) return;
    if (Scrollbar* h = horizontalScrollbar.get()) {
        const float size = bounds.size().x > 0.0f ? view.size().x / bounds.size().x : 1.0f;
        h->set_size(size);
        h->set_value(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        const float size = bounds.size().y > 0.0f ? view.size().y / bounds.size().y : 1.0f;
        v->set_size(size);
        v->set_value(verticalNormalizedPosition());
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    if (!(session_.linkedHorizontal == horizontalScrollbar) || !(session_.linkedVertical == verticalScrollbar)) {
        Unlink();
        OnEnable();
    }
    // OnDrag clamps its own moves; this pulls back content left outside by a setter or a change of
    // size.
    if (!session_.dragging) {
        const Vector2 offset = ClampOffset(Vector2(0.0f));
        if (offset != Vector2(0.0f)) MoveContentBy(offset);
    }
    Bounds view, bounds;
    if (!GetBounds(view, bounds)) return;
    const Vector2 position = c->anchoredPosition();
    if (session_.havePrevious && view == session_.previousView && bounds == session_.previousContent &&
        position == session_.previousPosition)
        return;
    // Stored before anyone is notified, so a move made by a listener differs from this record and
    // is reported in the next frame.
    session_.havePrevious = true;
    session_.previousView = view;
    session_.previousContent = bounds;
    session_.previousPosition = position;
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
