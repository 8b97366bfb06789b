#pragma once
// The pieces of a common first-person controller that move its camera: the field-of-view kick
// when it starts or stops running, the head bob while walking, the short dip on landing, and the
// mouse-look state. Plain values kept inside the controller; their routines run on it.
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

// Widens the view a little while running.
class FOVKick {
public:
    float FOVIncrease = 3.0f;      // degrees added at full kick
    float TimeToIncrease = 1.0f;   // seconds to reach it
    float TimeToDecrease = 1.0f;   // seconds to return

    // Takes the camera and its field of view as the resting one.
    void Setup(engine::Camera* camera);
    // Routines for the owning controller: widen to the full kick, or return to rest, from
    // wherever the view is now. They end at once without a camera.
    engine::Routine FOVKickUp();
    engine::Routine FOVKickDown();

private:
    static float Curve(float t);   // eases in and out over [0, 1]
    engine::Ref<engine::Camera> camera_;
    float originalFov_ = 60.0f;
};

// Sways the camera sideways and up and down with the stride.
class CurveControlledBob {
public:
    float HorizontalBobRange = 0.1f;        // metres
    float VerticalBobRange = 0.1f;
    float VerticaltoHorizontalRatio = 2.0f; // two vertical bobs per sideways sway

    // Remembers the camera's resting local position and the stride length in cycle units.
    void Setup(const engine::Vector3& restingLocalPosition, float bobBaseInterval);
    // The camera's local position for this step at `speed`, moving the cycle on by `deltaTime`.
    engine::Vector3 DoHeadBob(float speed, float deltaTime);

private:
    static float Curve(float t);   // one full sway over [0, 2]
    engine::Vector3 originalPosition_{0.0f};
    float bobBaseInterval_ = 1.0f;
    float cyclePositionX_ = 0.0f, cyclePositionY_ = 0.0f;
};

// The dip of the camera when landing: down and back up.
class LerpControlledBob {
public:
    float BobDuration = 0.2f;   // seconds each way
    float BobAmount = 0.1f;     // metres

    // How far the camera is lowered now.
    float Offset() const { return offset_; }
    // The routine of one dip, stepped with the physics.
    engine::Routine DoBobCycle();

private:
    float offset_ = 0.0f;
};

// The common look state: the rotations the character and its camera started with. The game
// looks with the touch pad instead, so nothing here turns anything.
class MouseLook {
public:
    float XSensitivity = 2.0f;
    float YSensitivity = 2.0f;
    bool clampVerticalRotation = true;
    float MinimumX = -90.0f;
    float MaximumX = 90.0f;

    void Init(const engine::Transform* character, const engine::Transform* camera);
    engine::Quaternion characterTargetRot() const { return characterTargetRot_; }
    engine::Quaternion cameraTargetRot() const { return cameraTargetRot_; }

private:
    engine::Quaternion characterTargetRot_{1, 0, 0, 0};
    engine::Quaternion cameraTargetRot_{1, 0, 0, 0};
};
