#pragma once
// A marker moved horizontally between two x bounds to show progress (the rod's and the loading
// screen's). Progress runs from 0 (left bound) to 1 (right bound); values outside are clamped.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

class AnimatedFishProgressBar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _progress;   // the marker
    engine::Vector2 _boards{0, 0};                   // left and right x bounds
    float _dif = 0.0f;                               // right - left, before the first frame
    float _timer = 0.0f;                             // not used

    void Start() override { _dif = _boards.y - _boards.x; }

    // Moves the marker to left + clamp01(value) * _dif, keeping its y.
    void SetProgress(float value);
    // Where the marker stands, 0 to 1; 0 while the bounds coincide.
    float Progress() const;
    void set_Progress(float value) { SetProgress(value); }
    void SetProgressPercent(float percent) { SetProgress(percent / 100.0f); }
    float ProgressPercent() const { return Progress() * 100.0f; }
    void set_ProgressPercent(float percent) { SetProgressPercent(percent); }
};
