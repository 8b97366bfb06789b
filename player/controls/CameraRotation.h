#pragma once
// The menu's background camera: circles the origin at a radius of 10 m, at its own height,
// looking inwards, once every _time seconds. A period that is not positive holds it still.
#include "engine/core/Component.h"

class CameraRotation : public engine::Component {
public:
    float _time = 60.0f;      // seconds per turn
    float _rad = 0.0f;        // the z position it was created at (kept, not used)
    float _gameTime = 0.0f;   // seconds into the current turn

    void Awake() override;
    void Update() override;
};
