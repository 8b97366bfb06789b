/*
 * Works out how many pixels a canvas unit takes, finds the outermost canvas by walking up the
 * parents, and keeps the canvas registered with UiService while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiInternal.h"

namespace engine {

Canvas::Canvas() : UiBehaviour(UiRole::Canvas) {}

float Canvas::scaleFactor() const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return std::isfinite(constantScaleFactor) && constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const Vector2 ref = referenceResolution;
    // The negated comparisons also catch NaN. A zero size would put an infinity into the
    // logarithms below.
    if (!(ref.x > 0.0f) || !(ref.y > 0.0f) || !(w > 0.0f) || !(h > 0.0f) || !std::isfinite(ref.x) || !std::isfinite(ref.y))
        return 1.0f;
    const float match = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.5f;
    const float logWidth = std::log2(w / ref.x);
    const float logHeight = std::log2(h / ref.y);
    // At 2560 x 720 against a 1280 x 720 reference the logarithms are 1 and 0, so a match of 0.5
    // gives 2^0.5 = 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const {
    const GameObject* go = gameObject();
    if (!go) return true;
    for (const GameObject* up = go->ParentObject(); up; up = up->ParentObject())
        if (up->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    const GameObject* go = gameObject();
    if (!go) return root;
    // The walk goes on past the first canvas it finds, so the last hit, the outermost one, wins.
    for (const GameObject* up = go->ParentObject(); up; up = up->ParentObject())
        if (Canvas* c = up->GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::ForceUpdateCanvases() { UiService::Get().LayoutAll(); }

void Canvas::OnEnable() {
    UiService::Get().Register(this);
    // Children read their Transform positions in screen pixels from the first frame on.
    if (isRootCanvas()) UiTreeAccess::WriteCanvasTransform(*this);
}

void Canvas::OnDisable() { UiService::Get().Unregister(this); }

}  // namespace engine
