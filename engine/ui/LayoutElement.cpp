/*
 * Answers the size questions layout groups ask about a child: minimum, preferred and flexible, one
 * axis at a time. Each query scans the object's enabled components afresh and lets a non-negative
 * value from a LayoutElement win; failing that it asks a nested layout group, which recurses
 * through its own children. Nothing is cached here, so deeper nesting means more repeated
 * measuring.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
struct Sources {
    const LayoutElement* element = nullptr;
    const LayoutGroup* group = nullptr;
    const Text* text = nullptr;
};
// The first enabled component of each kind is used; a second LayoutElement is not consulted, even
// for values the first leaves unset.
Sources Find(const RectTransform* rect) {
    Sources s;
    for (const auto& c : rect->gameObject()->components()) {
        if (!c->enabled()) continue;
        if (!s.element) s.element = dynamic_cast<const LayoutElement*>(c.get());
        if (!s.group) s.group = dynamic_cast<const LayoutGroup*>(c.get());
        if (!s.text) s.text = dynamic_cast<const Text*>(c.get());
    }
    return s;
}
// Without an element the answer is -1, the same as an unset field, so callers need one sign test
// for both cases.
float Pick(const LayoutElement* e, int axis, float LayoutElement::*width, float LayoutElement::*height) {
    if (!e) return -1.0f;
    return axis == 0 ? e->*width : e->*height;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    if (!rect || !rect->gameObject()) return 0.0f;
    const Sources s = Find(rect);
    const float stated = Pick(s.element, axis, &LayoutElement::minWidth, &LayoutElement::minHeight);
    // Zero counts as stated: a minWidth of 0 overrides the minimum a layout group on the same
    // object would compute.
    if (stated >= 0.0f) return stated;
    if (s.group) {
        float min = 0, preferred = 0, flexible = 0;
        s.group->CalculateLayout(axis, min, preferred, flexible);
        return std::max(0.0f, min);
    }
    return 0.0f;
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (!rect || !rect->gameObject()) return 0.0f;
    const Sources s = Find(rect);
    // Needed as the floor of the result: a minimum of 80 with a preferred size of 50 returns 80.
    const float min = GetMinSize(rect, axis);
    float preferred = Pick(s.element, axis, &LayoutElement::preferredWidth, &LayoutElement::preferredHeight);
    if (preferred < 0.0f) {
        if (s.group) {
            float groupMin = 0, flexible = 0;
            s.group->CalculateLayout(axis, groupMin, preferred, flexible);
        } else if (s.text) {
            preferred = axis == 0 ? s.text->preferredWidth() : s.text->preferredHeight();
        } else {
            // No stated size: an object keeps the size it has where its anchors meet.
            const bool pinned = rect->anchorMin()[axis] == rect->anchorMax()[axis];
            // With the anchors apart, sizeDelta is only the difference from their span and may be
            // negative, so it can't serve as a size.
            preferred = pinned ? rect->sizeDelta()[axis] : 0.0f;
        }
    }
    return std::max(min, preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    if (!rect || !rect->gameObject()) return 0.0f;
    const Sources s = Find(rect);
    const float stated = Pick(s.element, axis, &LayoutElement::flexibleWidth, &LayoutElement::flexibleHeight);
    if (stated >= 0.0f) return stated;
    if (s.group) {
        float min = 0, preferred = 0, flexible = 0;
        s.group->CalculateLayout(axis, min, preferred, flexible);
        return std::max(0.0f, flexible);
    }
    return 0.0f;
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (!rect || !rect->gameObject() || !rect->gameObject()->activeSelf()) return true;
    const auto* e = rect->gameObject()->GetComponent<LayoutElement>();
    // Disabling the LayoutElement brings the child back into the layout, even with ignoreLayout
    // still set.
    return e && e->enabled() && e->ignoreLayout;
}

}  // namespace engine
