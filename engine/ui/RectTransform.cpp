/*
 * Holds the layout fields of a UI rectangle and keeps them in step with the object's Transform.
 * Setters that affect the position refuse non-finite input, call Sync to adopt a move made on the
 * Transform, change the fields, then call WriteMirror to write the new local position back.
 * Without Sync first, WriteMirror would overwrite the outside move. The rectangle queries and
 * screen-point helpers derive their results from the frame that UiTreeAccess computes for the
 * object.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/UiInternal.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Returns true when the caller must drop the value. One bad component rejects the whole vector, so
// a field is never half updated.
bool Refused(const RectTransform* rect, Vector2 v, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return false;
    Log::Warning(std::string("A non-finite ") + what + " for \"" + rect->name() + "\" was ignored");
    return true;
}
}  // namespace

RectTransform::RectTransform() : UiBehaviour(UiRole::Rect) {}

RectTransform* RectTransform::ParentOf(const RectTransform* rect) {
    if (!rect || !rect->gameObject()) return nullptr;
    GameObject* parent = rect->gameObject()->ParentObject();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::Of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rect = go->GetComponent<RectTransform>()) return rect;
    return go->AddComponent<RectTransform>();
}

void RectTransform::Sync() const {
    const GameObject* go = gameObject();
    if (!go) return;
    const Vector3 lp = go->transform()->localPosition();
    // Only x and y are compared, so changing the Transform's z alone leaves the layout as it is.
    // This is also the cheap way out when nothing has moved.
    if (Vector2(lp.x, lp.y) == mirrored_) return;
    // For a root canvas object the move is only noted as seen; anchoredPosition_ stays unchanged,
    // and WriteMirror skips such objects too.
    if (UiTreeAccess::IsRootCanvasObject(go)) {
        mirrored_ = {lp.x, lp.y};
        return;
    }
    UiTreeAccess::FrameOf(go);   // adopts the move on the way
}

void RectTransform::WriteMirror() {
    GameObject* go = gameObject();
    if (!go || UiTreeAccess::IsRootCanvasObject(go)) return;
    const GameObject* parent = go->ParentObject();
    // An object without a parent is laid out against the screen frame.
    const UiFrame pf = parent ? UiTreeAccess::FrameOf(parent) : UiTreeAccess::ScreenFrame();
    UiTreeAccess::ChildFrame(pf, go, this, UiTreeAccess::Mirror::Write);
}

void RectTransform::set_anchorMin(Vector2 value) {
    if (Refused(this, value, "anchor")) return;
    Sync();
    anchorMin_ = value;
    WriteMirror();
}
void RectTransform::set_anchorMax(Vector2 value) {
    if (Refused(this, value, "anchor")) return;
    Sync();
    anchorMax_ = value;
    WriteMirror();
}
void RectTransform::set_pivot(Vector2 value) {
    if (Refused(this, value, "pivot")) return;
    Sync();
    pivot_ = value;
    WriteMirror();
}
// Needs neither Sync nor WriteMirror: the anchors and anchoredPosition place the pivot, so a new
// size grows the rectangle around it and this object's local position stays the same.
void RectTransform::set_sizeDelta(Vector2 value) {
    if (Refused(this, value, "size")) return;
    sizeDelta_ = value;
}
Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}
void RectTransform::set_anchoredPosition(Vector2 value) {
    if (Refused(this, value, "position")) return;
    Sync();
    anchoredPosition_ = value;
    WriteMirror();
}
Vector2 RectTransform::offsetMin() const {
    Sync();
    return anchoredPosition_ - sizeDelta_ * pivot_;
}
void RectTransform::set_offsetMin(Vector2 value) {
    if (Refused(this, value, "offset")) return;
    Sync();
    // How far the lower-left corner moves. With size 100, pivot 0.5 and position 0 the corner is
    // at -50; setting -30 gives an offset of 20, size 80 and position 10, and the opposite corner
    // stays at 50.
    const Vector2 offset = value - (anchoredPosition_ - sizeDelta_ * pivot_);
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vector2(1.0f) - pivot_);
    WriteMirror();
}
Vector2 RectTransform::offsetMax() const {
    Sync();
    return anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_);
}
void RectTransform::set_offsetMax(Vector2 value) {
    if (Refused(this, value, "offset")) return;
    Sync();
    // The mirror case of set_offsetMin: with size 100, pivot 0.5 and position 0, raising the
    // corner from 50 to 70 gives size 120 and position 10, and the lower-left corner stays at -50.
    const Vector2 offset = value - (anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_));
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    WriteMirror();
}

UiRect RectTransform::rect() const {
    const UiFrame f = UiTreeAccess::FrameOf(gameObject());
    const Vector2 min = f.localMin();
    return {min.x, min.y, f.size.x, f.size.y};
}

UiRect RectTransform::GetWorldRect() const {
    const UiBox box = UiBox::Of(UiTreeAccess::FrameOf(gameObject()));
    return {box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y};
}

UiRect RectTransform::screenRect() const {
    return UiScreen::FromWorldRect(GetWorldRect());
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const UiRect w = GetWorldRect();
    corners[0] = {w.x, w.y, 0.0f};
    corners[1] = {w.x, w.y + w.height, 0.0f};
    corners[2] = {w.x + w.width, w.y + w.height, 0.0f};
    corners[3] = {w.x + w.width, w.y, 0.0f};
}

Vector2 RectTransform::worldScale() const { return UiTreeAccess::FrameOf(gameObject()).scale; }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!std::isfinite(size)) {
        Log::Warning("A non-finite size for \"" + name() + "\" was ignored");
        return;
    }
    const int a = axis == Axis::Horizontal ? 0 : 1;
    const Vector2 parentSize = UiTreeAccess::ParentSize(this);
    // Stretched anchors already contribute their span: from 0 to 1 in a parent 400 wide, a size of
    // 300 needs a sizeDelta of -100. The result holds for the parent's present size; a later
    // resize of a stretching parent changes it again.
    sizeDelta_[a] = size - parentSize[a] * (anchorMax_[a] - anchorMin_[a]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    if (!std::isfinite(inset) || !std::isfinite(size)) {
        Log::Warning("A non-finite inset or size for \"" + name() + "\" was ignored");
        return;
    }
    // The other axis keeps its anchoredPosition, so an outside move has to be adopted before
    // WriteMirror writes both.
    Sync();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // Positions point up and right, so insets from the top or right edge are negative: inset 10,
    // size 100 and pivot 0.5 give -60 from the right edge and 60 from the left.
    anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    WriteMirror();
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 inputPoint) {
    if (!rect) return false;
    return rect->GetWorldRect().Contains(inputPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 inputPoint,
                                                              Vector2* localPoint) {
    if (localPoint) *localPoint = Vector2(0.0f);
    if (!rect) return false;
    const UiFrame f = UiTreeAccess::FrameOf(rect->gameObject());
    // A zero scale has no inverse; the output already holds zero at this point, so a failed call
    // still leaves a defined value.
    if (f.scale.x == 0.0f || f.scale.y == 0.0f) return false;
    // Pixels from the pivot are turned into the object's units: 100 pixels to the right at scale 2
    // is x = 50.
    if (localPoint) *localPoint = (inputPoint - f.pivotWorld) / f.scale;
    return true;
}

}  // namespace engine
