#pragma once
// An image: a sprite (by name, from the Sprites registry) or, without one, a plain rectangle of
// its colour. A sprite name that is not registered draws as a plain rectangle too (logged once
// per name). Type Filled shows only part of the image: fillAmount of it, growing from
// fillOrigin along fillMethod (Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
// Radial360: 0 bottom, 1 right, 2 top, 3 left, clockwise unless fillClockwise is false).
// Sliced and Tiled images are drawn like Simple ones.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Image() = default;

    std::string sprite;            // empty: a plain rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; a non-finite value reads as 0.
    void set_fillAmount(float value);

    // Sizes the rectangle to the registered sprite's pixels; nothing happens without one.
    void SetNativeSize();

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
