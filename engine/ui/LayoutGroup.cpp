/*
 * Measures and places the children of layout groups. CalculateLayout combines the child sizes into
 * the group's own without moving anything; SetLayout then places the children, horizontally first,
 * and along the line calls CalculateLayout again to decide how the room is shared. Both take their
 * numbers from ChildSizes, so measuring and placing agree. Positions count from the left or top
 * edge and reach the child through SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/UiInternal.h"

namespace engine {

namespace {
// Clamp that tolerates a minimum above the maximum (the minimum wins), as layout needs.
float ClampSize(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
}  // namespace

int LayoutGroup::rectChildCount() const {
    int n = 0;
    ForEachRectChild([&](RectTransform*) { ++n; });
    return n;
}

void LayoutGroup::SetLayoutNow() {
    if (!gameObject()) return;
    SetLayout(UiTreeAccess::FrameOf(gameObject()).size);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The enum value is read as row * 3 + column: 5 gives 1.0 on axis 0 (right) and 0.5 on axis 1
    // (middle).
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding, Vector2 size) const {
    const float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // Negative when the content is too large, which pushes it out past the start edge unless the
    // alignment is 0: size 100, required 140 and alignment 0.5 shift it by -20.
    const float surplus = size[axis] - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    UiTreeAccess::Drive(child, axis, pos, size);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // An uncontrolled child reports its own size as both minimum and preferred, so its cell never
    // shrinks below it. Expansion can still widen the cell, but not the child.
    if (!control) {
        min = preferred = child->sizeDelta()[axis];
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis, float& min, float& preferred, float& flexible) const {
    const float padding2 = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // True when `axis` runs across the line of children: axis 0 of a vertical group, axis 1 of a
    // horizontal one. Across, the largest child decides the size; along the line the children add
    // up.
    const bool alongOther = isVertical_ != (axis == 1);
    float totalMin = padding2, totalPreferred = padding2, totalFlexible = 0.0f;
    int count = 0;
    ForEachRectChild([&](RectTransform* child) {
        float cMin, cPreferred, cFlexible;
        ChildSizes(child, axis, cMin, cPreferred, cFlexible);
        if (alongOther) {
            totalMin = std::max(cMin + padding2, totalMin);
            totalPreferred = std::max(cPreferred + padding2, totalPreferred);
            totalFlexible = std::max(cFlexible, totalFlexible);
        } else {
            totalMin += cMin + spacing;
            totalPreferred += cPreferred + spacing;
            totalFlexible += cFlexible;
        }
        ++count;
    });
    // The loop added one spacing per child, one more than there are gaps: three children of 50
    // with spacing 10 sum to 180 and become 170. Without children nothing was added, and the total
    // stays at the padding.
    if (!alongOther && count > 0) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    min = totalMin;
    preferred = std::max(totalMin, totalPreferred);
    flexible = totalFlexible;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, Vector2 size) const {
    const float extent = size[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOther = isVertical_ != (axis == 1);
    const float padding2 = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());

    if (alongOther) {
        const float inner = extent - padding2;
        ForEachRectChild([&](RectTransform* child) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // Across the line a child with a flexible share takes the whole inner area; others
            // stop at their preferred size. With 180 inside and 120 preferred, that is 180 or 120.
            // A minimum above the inner area wins, so the child overflows.
            const float required = ClampSize(inner, min, flexible > 0.0f ? extent : preferred);
            const float start = GetStartOffset(axis, required, size);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        });
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float totalMin, totalPreferred, totalFlexible;
    CalculateLayout(axis, totalMin, totalPreferred, totalFlexible);
    float flexibleMultiplier = 0.0f;
    const float surplus = extent - totalPreferred;
    if (surplus > 0.0f) {
        // With no flexible child to absorb the surplus, the whole block is shifted by the
        // alignment instead. GetStartOffset adds the padding itself, so it is taken out of the
        // total here.
        if (totalFlexible == 0.0f) pos = GetStartOffset(axis, totalPreferred - padding2, size);
        else if (totalFlexible > 0.0f) flexibleMultiplier = surplus / totalFlexible;
    }
    float minMaxLerp = 0.0f;
    // Short room shrinks all children by the same fraction: with totals of 100 and 200, an extent
    // of 150 gives 0.5, halfway from minimum to preferred. The inequality test prevents a division
    // by zero, and the clamp keeps children at their minimum when even that doesn't fit.
    if (totalMin != totalPreferred) minMaxLerp = Mathf::Clamp01((extent - totalMin) / (totalPreferred - totalMin));
    ForEachRectChild([&](RectTransform* child) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        const float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // The child keeps its size and is aligned inside its cell: a 60 wide child in a cell
            // of 100 moves by 20 when centred.
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    });
}

void HorizontalOrVerticalLayoutGroup::SetLayout(Vector2 size) {
    // Widths are set before heights are asked for, because some heights depend on them, such as
    // that of a nested Flexible grid, which follows from its current width.
    SetChildrenAlongAxis(0, size);
    SetChildrenAlongAxis(1, size);
}

}  // namespace engine
