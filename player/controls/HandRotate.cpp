#include "player/controls/HandRotate.h"

#include <cmath>

#include "engine/core/Time.h"

void HandRotate::Start() {
    centre_ = transform()->position();
    started_ = true;
}

void HandRotate::OnEnable() {
    if (started_) centre_ = transform()->position();
}

void HandRotate::OnDisable() {
    if (started_) transform()->set_position(centre_);
}

void HandRotate::Update() {
    float step = speed * engine::Time::deltaTime();
    if (!std::isfinite(step)) return;
    // Kept within one turn so the angle never grows large enough to lose precision.
    angle = std::fmod(angle + step, 2.0f * engine::Mathf::PI);
    transform()->set_position({centre_.x + std::cos(angle) * radius, centre_.y + std::sin(angle) * radius, centre_.z});
}
