#pragma once
// Layout sizes. A layout group asks each child for three sizes along each axis: the minimum,
// the preferred and the flexible share of any extra room. A LayoutElement states them outright
// (negative values mean "not set"); otherwise a child that is itself a layout group answers
// from its own children, a Text from its text, and anything else with its current size along
// an axis where its anchors meet (0 where they are apart), no minimum and no flexible share.
#include "engine/ui/UiBehaviour.h"

namespace engine {

class GameObject;
class RectTransform;

class LayoutElement final : public UiBehaviour {
public:
    LayoutElement() : UiBehaviour(UiRole::LayoutElement) {}

    bool ignoreLayout = false;     // layout groups leave this child where it is
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

// Axis 0 is horizontal, 1 vertical. nullptr reads 0.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);   // at least the minimum
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    // True when layout groups skip this child: inactive, or a LayoutElement ignores layout.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
