/*
 * Passes the object's rectangle and its parent's size to UiTreeAccess::Fit; without a rectangle,
 * nothing happens.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInternal.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
    RectTransform* rect = RectTransform::Of(gameObject());
    if (!rect) return;
    UiTreeAccess::Fit(this, rect, UiTreeAccess::ParentSize(rect));
}

}  // namespace engine
