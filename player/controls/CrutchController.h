#pragma once
// Puts the player's stored swipe sensitivity ("swipeSensitivity", 0 when never stored) on the
// settings slider before its first frame, without telling the slider's listeners: the slider is
// bound to that setting, and echoing the value back (or a fixed value) would overwrite what the
// player chose.
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

class CrutchController : public engine::Component {
public:
    engine::Ref<engine::Slider> sensitivitySlider;

    void Start() override;
};
