#pragma once
// Layout groups place the active children of their object (those with a RectTransform that do
// not ignore layout), once per frame in the layout pass, before the children are laid out
// themselves. Driven children are anchored to the group's upper-left corner and get their
// anchoredPosition (and, where the group controls sizes, their sizeDelta) set by the group.
// padding insets the area; childAlignment places the children inside it when they need less
// room than there is. Axis 0 is horizontal, 1 vertical.
//
// Horizontal and vertical groups line the children up along their axis with `spacing` between
// them. With childControlWidth/Height the group sets the children's sizes from their layout
// sizes (LayoutElement.h): minimum sizes when room is short, preferred sizes, and the extra room
// shared by flexible size (childForceExpand gives every child a flexible share of at least 1);
// without it a child keeps its own size. Across the axis a controlled child fills the area when
// it may expand, else takes its preferred size.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public UiBehaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The group's own layout sizes along `axis`, from its children and padding.
    virtual void CalculateLayout(int axis, float& min, float& preferred, float& flexible) const = 0;
    // Places the children for a group rectangle of `size` (the layout pass calls it with the
    // group's current size).
    virtual void SetLayout(Vector2 size) = 0;
    // Places the children now, for the group's current size.
    void SetLayoutNow();

    // How many children the group lays out now.
    int rectChildCount() const;

protected:
    LayoutGroup() : UiBehaviour(UiRole::LayoutGroup) {}
    LayoutGroup(const LayoutGroup&) = default;

    // Calls f(child) for each child the group lays out, in order.
    template <class F>
    void ForEachRectChild(F&& f) const;
    // Offset from the area's start edge (left or top) for content of that size, by alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding, Vector2 size) const;
    float AlignmentOnAxis(int axis) const;
    // Anchors the child to the upper-left corner and places it `pos` units from the left (or
    // top) edge, with `size` along that axis (or its own size when size < 0).
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1.0f);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    void CalculateLayout(int axis, float& min, float& preferred, float& flexible) const override;
    void SetLayout(Vector2 size) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical_(isVertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    void ChildSizes(const RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    void SetChildrenAlongAxis(int axis, Vector2 size) const;
    bool isVertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

template <class F>
void LayoutGroup::ForEachRectChild(F&& f) const {
    const GameObject* go = gameObject();
    if (!go) return;
    for (const auto& child : go->children()) {
        if (!child->activeSelf()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (!rect || LayoutUtility::IgnoresLayout(rect)) continue;
        f(rect);
    }
}

}  // namespace engine
