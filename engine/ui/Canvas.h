#pragma once
// A canvas: the root of a tree of UI objects drawn over the game view. Root canvases (those with
// no canvas above them) are drawn in order of sortingOrder, lower first; canvases with equal
// orders are drawn in the order they were enabled. Inside a canvas, objects are drawn in
// hierarchy order, so later siblings lie on top (Transform::SetAsLastSibling brings an object to
// the front). A canvas below another canvas is laid out and drawn as an ordinary part of it.
//
// Scaling: with ScaleWithScreenSize the canvas is referenceResolution units large at that screen
// size; at other sizes it scales by 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight),
// so 0 follows the width, 1 the height and 0.5 both equally. ConstantPixelSize uses
// constantScaleFactor pixels per unit. The scale settings live on the canvas itself.
#include "engine/math/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public UiBehaviour {
public:
    Canvas();

    int sortingOrder = 0;
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f;

    // Screen pixels per canvas unit at the current screen size; 1 for unusable settings.
    float scaleFactor() const;
    // True when no canvas lies above this one.
    bool isRootCanvas() const;
    // The outermost canvas at or above this one.
    Canvas* rootCanvas() const;

    // Runs the layout pass of every enabled canvas now (layout groups, size fitters, Transform
    // positions), as the frame does before drawing. Valid at any time on the game thread.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
