#pragma once
// The aiming mark: a small box labelled "*" in the middle of the screen, where the centre
// raycasts of the survival, melee and building tools point.
#include "engine/core/Component.h"

class AimHelper : public engine::Component {
public:
    static constexpr float Size = 5.0f;   // pixels

    void OnGUI() override;
};
