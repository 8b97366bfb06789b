#pragma once
// A canvas group fades and blocks a whole subtree: alpha multiplies the colour alpha of every
// graphic below it (groups nest by multiplying), interactable = false makes every control below
// it refuse input, and blocksRaycasts = false lets pointer events pass through every graphic
// below it (a dragged icon usually sits in such a group so the drop lands on what is under it).
// ignoreParentGroups makes the group start afresh instead of combining with the groups above.
// A disabled group has no effect.
#include "engine/ui/UiBehaviour.h"

namespace engine {

class CanvasGroup final : public UiBehaviour {
public:
    CanvasGroup() : UiBehaviour(UiRole::Group) {}

    float alpha = 1.0f;            // read clamped to [0, 1]
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
