// The geometry of UI objects: frames from anchors and sizes, the Transform mirror, and the
// private setters layout groups and fitters use.
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInternal.h"

namespace engine {

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Vector2 XY(const Vector3& v) { return {v.x, v.y}; }
}  // namespace

// Sorts the two corners on each axis, because a negative world size puts b left of or below a. A
// worldMin of (10, 0) with a worldSize of (-4, 6) gives the box (6, 0) to (10, 6), so min never
// exceeds max for finite input.
UiBox UiBox::Of(const UiFrame& f) {
    Vector2 a = f.worldMin();
    Vector2 b = a + f.worldSize();
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Gathers in one pass over the components what would otherwise take a lookup per type. The first
// component of a kind wins; later duplicates are ignored, except graphics, which are collected up
// to kMaxGraphics.
UiParts UiParts::Of(const GameObject* go) {
    UiParts parts;
    for (const auto& c : go->components()) {
        // Zero roles marks a component that is no UiBehaviour. The static_cast below is unchecked,
        // so this test must come before it.
        const uint16_t roles = c->uiRoles();
        if (!roles) continue;
        auto* ui = static_cast<UiBehaviour*>(c.get());
        if (roles & UiRole::Rect) {
            if (!parts.rect) parts.rect = static_cast<RectTransform*>(ui);
            continue;
        }
        // Rect and Canvas are taken before the enabled test, so a disabled canvas is still
        // reported and callers must check its state themselves. The kinds below count only while
        // enabled.
        if (roles & UiRole::Canvas) {
            if (!parts.canvas) parts.canvas = static_cast<Canvas*>(ui);
            continue;
        }
        if (!ui->enabled()) continue;
        if ((roles & UiRole::Group) && !parts.group) parts.group = static_cast<CanvasGroup*>(ui);
        if ((roles & UiRole::LayoutGroup) && !parts.layout) parts.layout = static_cast<LayoutGroup*>(ui);
        if ((roles & UiRole::LayoutElement) && !parts.element) parts.element = static_cast<LayoutElement*>(ui);
        if ((roles & UiRole::Fitter) && !parts.fitter) parts.fitter = static_cast<ContentSizeFitter*>(ui);
        if ((roles & UiRole::ScrollRect) && !parts.scroll) parts.scroll = static_cast<ScrollRect*>(ui);
        if (roles & UiRole::Mask) parts.mask = true;
        if (roles & UiRole::Selectable) parts.hasSelectable = true;
        // One graphic per object is the rule; a few more are drawn, the rest ignored.
        if ((roles & UiRole::Graphic) && parts.graphicCount < kMaxGraphics)
            parts.graphics[parts.graphicCount++] = static_cast<Graphic*>(ui);
    }
    return parts;
}

// With the pivot at the origin and a scale of 1, one local unit is one pixel measured from the
// bottom-left corner.
UiFrame UiTreeAccess::ScreenFrame() {
    UiFrame f;
    f.size = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    f.pivot = {0.0f, 0.0f};
    f.scale = {1.0f, 1.0f};
    f.pivotWorld = {0.0f, 0.0f};
    return f;
}

// The size is the screen in canvas units, so size times scale gives the screen again: 1920x1080 at
// a factor of 2 gives a size of 960x540 and a world pivot of (960, 540). The factor must not be
// zero.
UiFrame UiTreeAccess::CanvasFrame(const Canvas& canvas) {
    const float s = canvas.scaleFactor();
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    UiFrame f;
    f.scale = {s, s};
    f.size = screen / s;
    f.pivot = {0.5f, 0.5f};
    f.pivotWorld = screen * 0.5f;
    return f;
}

bool UiTreeAccess::IsRootCanvasObject(const GameObject* go) {
    if (!go) return false;
    Canvas* c = go->GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

// Computes a child's frame from its parent's, so parents must be resolved first. The child's own
// scale goes into f.scale but not into its pivot position, which uses the parent's scale alone.
// Even with Mirror::Read this may update the anchored position; only Mirror::Write touches the
// Transform.
UiFrame UiTreeAccess::ChildFrame(const UiFrame& parent, const GameObject* go, RectTransform* rect, Mirror mirror) {
    Transform* t = go->transform();
    const Vector3 lp3 = t->localPosition();
    const Vector2 lp = XY(lp3);
    const Vector3 ls = t->localScale();
    UiFrame f;
    f.scale = parent.scale * Vector2(ls.x, ls.y);
    if (!rect) {
        // A plain object covers its parent's rectangle, moved by its local position.
        f.size = parent.size;
        f.pivot = parent.pivot;
        f.pivotWorld = parent.pivotWorld + lp * parent.scale;
        return f;
    }
    const Vector2 span = rect->anchorMax_ - rect->anchorMin_;
    // With anchors from 0 to 1 the span is 1, so a 200x100 parent and a sizeDelta of (-20, -10)
    // give 180x90. With equal anchors the span is 0 and sizeDelta is the size itself.
    f.size = parent.size * span + rect->sizeDelta_;
    f.pivot = rect->pivot_;
    const Vector2 anchorRef = parent.localMin() + parent.size * (rect->anchorMin_ + span * rect->pivot_);
    // mirrored_ holds the Transform position last seen here. A different value means something
    // else moved the Transform, and that move is turned into an anchored position: with
    // anchorRef.x at 50 and a new x of 70, it becomes 20.
    if (lp != rect->mirrored_) {
        rect->anchoredPosition_ = lp - anchorRef;
        rect->mirrored_ = lp;
    }
    const Vector2 local = anchorRef + rect->anchoredPosition_;
    // A non-finite result is never written to the Transform. The position is read back after the
    // write, so that mirrored_ equals what the Transform really holds and the next call does not
    // mistake this write for an outside move. The z value is kept.
    if (mirror == Mirror::Write && local != lp && Finite(local)) {
        t->set_localPosition({local.x, local.y, lp3.z});
        rect->mirrored_ = XY(t->localPosition());
    }
    f.pivotWorld = parent.pivotWorld + local * parent.scale;
    return f;
}

// Rebuilds the frame from the top of the hierarchy down, without writing any Transform. The cost
// grows with depth, since nothing is cached.
UiFrame UiTreeAccess::FrameOf(const GameObject* go) {
    if (!go) return ScreenFrame();
    // The chain up to the outermost canvas; deeper trees than this are not laid out sensibly
    // anyway, so the walk starts at the deepest ancestor it kept.
    constexpr int kMaxDepth = 128;
    const GameObject* chain[kMaxDepth];
    int n = 0;
    int canvasAt = -1;
    for (const GameObject* g = go; g && n < kMaxDepth; g = g->ParentObject()) {
        chain[n] = g;
        // Overwritten at every canvas on the way up, so the outermost one within the kept chain
        // remains.
        if (g->GetComponent<Canvas>()) canvasAt = n;
        ++n;
    }
    UiFrame frame;
    int start;
    // The canvas frame replaces whatever the canvas object's own rect says. When go is that
    // canvas, start is -1 and the loop below does not run.
    if (canvasAt >= 0) {
        frame = CanvasFrame(*chain[canvasAt]->GetComponent<Canvas>());
        start = canvasAt - 1;
    } else {
        const GameObject* top = chain[n - 1];
        frame = ChildFrame(ScreenFrame(), top, top->GetComponent<RectTransform>(), Mirror::Read);
        start = n - 2;
    }
    for (int i = start; i >= 0; --i)
        frame = ChildFrame(frame, chain[i], chain[i]->GetComponent<RectTransform>(), Mirror::Read);
    return frame;
}

// Places a child along one axis, with pos measured from the parent's top-left corner, rightwards
// or downwards. On the y axis a pos of 10, a size of 40 and a pivot of 0.5 give -10 - 20 = -30. A
// negative size keeps the present one.
void UiTreeAccess::Drive(RectTransform* rect, int axis, float pos, float size) {
    // The group owns this child's place: a move of its Transform from outside is dropped.
    rect->mirrored_ = XY(rect->transform()->localPosition());
    rect->anchorMin_ = {0.0f, 1.0f};
    rect->anchorMax_ = {0.0f, 1.0f};
    if (size >= 0.0f) rect->sizeDelta_[axis] = size;
    const float s = rect->sizeDelta_[axis];
    rect->anchoredPosition_[axis] = axis == 0 ? pos + s * rect->pivot_.x : -pos - s * (1.0f - rect->pivot_.y);
}

// Solves ChildFrame's size formula for sizeDelta. A wanted size of 120 in a parent 400 wide with
// an anchor span of 0.25 gives 120 - 100 = 20. Unconstrained axes and non-finite sizes leave
// sizeDelta as it was.
void UiTreeAccess::Fit(ContentSizeFitter* fitter, RectTransform* rect, Vector2 parentSize) {
    using FitMode = ContentSizeFitter::FitMode;
    const FitMode modes[2] = {fitter->horizontalFit, fitter->verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        const float size = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                           : LayoutUtility::GetPreferredSize(rect, axis);
        if (!std::isfinite(size)) continue;
        rect->sizeDelta_[axis] = size - parentSize[axis] * (rect->anchorMax_[axis] - rect->anchorMin_[axis]);
    }
}

void UiTreeAccess::SetTint(Graphic* g, Vector4 tint) { g->tint_ = tint; }
void UiTreeAccess::SetFade(Graphic* g, float alpha) { g->fadeAlpha_ = alpha; }

// A rect without a parent object is measured against the screen.
Vector2 UiTreeAccess::ParentSize(const RectTransform* rect) {
    const GameObject* parent = rect->gameObject() ? rect->gameObject()->ParentObject() : nullptr;
    return parent ? FrameOf(parent).size : ScreenFrame().size;
}

// Puts the canvas frame on the Transform, writing only values that differ. Under a parent the
// world position is compared and set, otherwise the local one.
void UiTreeAccess::WriteCanvasTransform(Canvas& canvas) {
    Transform* t = canvas.transform();
    if (!t) return;
    const UiFrame f = CanvasFrame(canvas);
    const Vector3 want{f.pivotWorld.x, f.pivotWorld.y, 0.0f};
    if (t->parent()) {
        if (t->position() != want) t->set_position(want);
    } else if (t->localPosition() != want) {
        t->set_localPosition(want);
    }
    const Vector3 scale{f.scale.x, f.scale.y, f.scale.x};
    if (t->localScale() != scale) t->set_localScale(scale);
    // Must follow the writes above; otherwise ChildFrame would take them for an outside move and
    // change the anchored position.
    if (auto* rect = canvas.GetComponent<RectTransform>()) rect->mirrored_ = XY(t->localPosition());
}

}  // namespace engine
