/*
 * Keeps the fill amount finite and within [0, 1], and copies a registered sprite's pixel size into
 * sizeDelta when both the sprite and a RectTransform exist.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"

namespace engine {

void Image::set_fillAmount(float value) { fillAmount_ = std::isfinite(value) ? Mathf::Clamp01(value) : 0.0f; }

void Image::SetNativeSize() {
    const SpriteImage* image = Sprites::Get(sprite);
    if (!image) return;
    if (RectTransform* rect = rectTransform())
        rect->set_sizeDelta({static_cast<float>(image->width), static_cast<float>(image->height)});
}

}  // namespace engine
