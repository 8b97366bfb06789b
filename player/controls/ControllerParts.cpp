/*
 * Computes the camera effects of a walking player: the field-of-view kick, the stride sway and the
 * landing dip. The kick's routines write to the camera themselves, while the two bobs return a
 * position or an offset that the owner has to apply. The kick and the sway need their Setup first,
 * because it records the resting values they are measured from.
 */
#include "player/controls/ControllerParts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

using namespace engine;

// Smoothstep, flat at both ends: 0.25 gives about 0.16 and 0.5 gives 0.5.
float FOVKick::Curve(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void FOVKick::Setup(Camera* camera) {
    camera_ = camera;
    if (camera) originalFov_ = camera->fieldOfView;
}

Routine FOVKick::FOVKickUp() {
    Camera* camera = camera_.get();
    if (!camera || FOVIncrease == 0.0f) co_return;
    // Start from the part of the kick already reached, so a kick that reverses does not jump.
    float t = std::abs((camera->fieldOfView - originalFov_) / FOVIncrease);
    while (t < TimeToIncrease) {
        // Fetched again after each wait, because the camera may be gone by the next frame.
        camera = camera_.get();
        if (!camera) co_return;
        camera->fieldOfView = originalFov_ + Curve(t / TimeToIncrease) * FOVIncrease;
        t += Time::deltaTime();
        co_await NextFrame();
    }
}

Routine FOVKick::FOVKickDown() {
    Camera* camera = camera_.get();
    if (!camera || FOVIncrease == 0.0f) co_return;
    float t = std::abs((camera->fieldOfView - originalFov_) / FOVIncrease);
    while (t > 0.0f) {
        camera = camera_.get();
        if (!camera) co_return;
        camera->fieldOfView = originalFov_ + Curve(TimeToDecrease > 0 ? t / TimeToDecrease : 0.0f) * FOVIncrease;
        t -= Time::deltaTime();
        co_await NextFrame();
    }
    // The loop's last write is made with t still above zero, so the exact resting view is set
    // here.
    if ((camera = camera_.get())) camera->fieldOfView = originalFov_;
}

float CurveControlledBob::Curve(float t) { return std::sin(Mathf::PI * t); }

void CurveControlledBob::Setup(const Vector3& restingLocalPosition, float bobBaseInterval) {
    originalPosition_ = restingLocalPosition;
    bobBaseInterval_ = bobBaseInterval > 0.0f ? bobBaseInterval : 1.0f;
    cyclePositionX_ = cyclePositionY_ = 0.0f;
}

// Returns the position before moving the cycle on, so the first call after Setup gives the resting
// position.
Vector3 CurveControlledBob::DoHeadBob(float speed, float deltaTime) {
    Vector3 position = originalPosition_;
    position.x += Curve(cyclePositionX_) * HorizontalBobRange;
    position.y += Curve(cyclePositionY_) * VerticalBobRange;
    float advance = speed * deltaTime / bobBaseInterval_;
    if (!std::isfinite(advance)) return position;
    // The curve repeats every 2 units of cycle.
    cyclePositionX_ = std::fmod(cyclePositionX_ + advance, 2.0f);
    cyclePositionY_ = std::fmod(cyclePositionY_ + advance * VerticaltoHorizontalRatio, 2.0f);
    return position;
}

Routine LerpControlledBob::DoBobCycle() {
    float t = 0.0f;
    // A duration of zero or less skips both loops, so nothing divides by zero and the offset ends
    // at 0.
    while (t < BobDuration) {
        offset_ = Mathf::Lerp(0.0f, BobAmount, t / BobDuration);
        t += Time::deltaTime();
        co_await FixedStep();
    }
    t = 0.0f;
    while (t < BobDuration) {
        offset_ = Mathf::Lerp(BobAmount, 0.0f, t / BobDuration);
        t += Time::deltaTime();
        co_await FixedStep();
    }
    offset_ = 0.0f;
}

void MouseLook::Init(const Transform* character, const Transform* camera) {
    if (character) characterTargetRot_ = character->localRotation();
    if (camera) cameraTargetRot_ = camera->localRotation();
}
