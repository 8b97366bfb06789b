#pragma once
// Sizes its own object to its layout size along each axis that is not Unconstrained (the
// preferred or the minimum size, as LayoutUtility reports it), keeping the anchors. A scroll
// list's content uses it with a layout group so that it grows with its entries. Applied by the
// layout pass, before the object's children are placed.
#include "engine/ui/UiBehaviour.h"

namespace engine {

class ContentSizeFitter final : public UiBehaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() : UiBehaviour(UiRole::Fitter) {}

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now (the layout pass calls it every frame).
    void SetLayout();
};

}  // namespace engine
