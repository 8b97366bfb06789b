/*
 * Finds the rectangle and canvas a graphic belongs to and combines its colours.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

// The nearest canvas wins, starting at the graphic's own object.
Canvas* Graphic::canvas() const {
    for (const GameObject* go = gameObject(); go; go = go->ParentObject())
        if (Canvas* c = go->GetComponent<Canvas>()) return c;
    return nullptr;
}

Vector4 Graphic::drawColor() const {
    Vector4 c = color * tint_;
    // The fade scales alpha only: 0.8 at fade 0.5 gives 0.4.
    c.a *= fadeAlpha_;
    return c;
}

}  // namespace engine
