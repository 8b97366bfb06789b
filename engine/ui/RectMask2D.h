#pragma once
// Clips the drawing and the pointer hits of everything below its object to the object's
// rectangle (scroll views clip their viewport this way without one).
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectMask2D final : public UiBehaviour {
public:
    RectMask2D() : UiBehaviour(UiRole::Mask) {}
};

}  // namespace engine
