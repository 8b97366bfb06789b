#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle as in the engines the
// game is written against. A RectTransform sits next to the object's Transform:
// - anchorMin/anchorMax are fractions of the parent's rectangle (equal anchors pin the object to
//   a point, different ones stretch it with the parent);
// - pivot is the point of the object's own rectangle (fractions of its size) that is placed at
//   anchoredPosition, measured from the anchors' reference point;
// - sizeDelta is the size added to the span of the anchors (the size itself for equal anchors).
// Sizes and positions are in canvas units; a root canvas maps them to screen pixels (Canvas.h).
// The Transform's local position is kept in step both ways: the UI writes it from the layout
// (so Transform::position of a UI object is its pivot in screen pixels, origin bottom-left, like
// Input::mousePosition), and moving the Transform (position, SetParent, Instantiate at a place)
// moves the rectangle. Rotation of UI objects is ignored by layout, drawing and hit tests; the
// Transform's scale is honoured. An object under a canvas without a RectTransform covers its
// parent's rectangle, moved by its local position.
// Layout groups and size fitters set the fields of the objects they drive once per frame, just
// before the UI is drawn and before pointer events are routed (Canvas::ForceUpdateCanvases runs
// that pass at once). Non-finite values are refused with a log line.
#include "engine/math/Math.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class GameObject;

class RectTransform final : public UiBehaviour {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform();

    // The RectTransform of `go`, added at once when it has none; nullptr for nullptr.
    static RectTransform* Of(GameObject* go);
    // The RectTransform of `rect`'s parent object, or nullptr (none given, a root, a plain parent).
    static RectTransform* ParentOf(const RectTransform* rect);

    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(Vector2 value);
    // Setting the pivot keeps anchoredPosition, so the rectangle moves around the new pivot.
    Vector2 pivot() const { return pivot_; }
    void set_pivot(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(Vector2 value);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 value);
    // The lower-left and upper-right corners relative to the anchors (offsetMin = anchoredPosition
    // - sizeDelta * pivot; offsetMax = anchoredPosition + sizeDelta * (1 - pivot)). Setting one
    // keeps the other corner where it is.
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void set_offsetMax(Vector2 value);

    // The rectangle in the object's own units, relative to its pivot, y up: x and y are the
    // lower-left corner (-pivot * size), width and height the size.
    UiRect rect() const;
    // The rectangle in screen pixels with the origin at the bottom-left (the space of
    // Transform::position and Input::mousePosition). Outside any canvas, one unit is one pixel.
    UiRect GetWorldRect() const;
    // The same rectangle with the origin at the top-left, y down (the space of the draw list and
    // of EventSystem::SimulatePointer*).
    UiRect screenRect() const;
    // Corners in world pixels (origin bottom-left): lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Pixels per unit of this object along x and y (canvas scale times every local scale).
    Vector2 worldScale() const;

    // Makes the size along `axis` equal to `size`, keeping the anchors (sizeDelta absorbs the
    // difference from the anchors' span).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the object to one edge of its parent, `inset` units inside it, with the given size
    // along that edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

private:
    friend struct UiTreeAccess;
    // Notices a move of the Transform made outside the UI and turns it into anchoredPosition.
    void Sync() const;
    // Writes the Transform's local position from the layout fields.
    void WriteMirror();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_{0.0f, 0.0f};
    // The Transform's local x and y as the UI last saw or wrote them; a difference means the
    // Transform was moved from outside.
    mutable Vector2 mirrored_{0.0f, 0.0f};
};

// Screen-point helpers that take points as Input reports them (pixels, origin bottom-left).
class RectTransformUtility {
public:
    // True when the point lies inside the rectangle of `rect`; false for nullptr.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 inputPoint);
    // The point in `rect`'s own units relative to its pivot (the space of rect()); false and
    // zero for nullptr or a rectangle of zero scale.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 inputPoint, Vector2* localPoint);
};

}  // namespace engine
