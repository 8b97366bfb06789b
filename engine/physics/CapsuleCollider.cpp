/*
 * Stores capsule settings that pass their checks, reporting each change, and derives the bounds
 * and closest points from them on each call.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/ShapeChecks.h"

namespace engine {

void CapsuleCollider::set_center(const Vector3& value) {
    if (!physics_detail::FiniteOrWarn(value, "CapsuleCollider.center on \"" + name() + "\"")) return;
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::set_radius(float value) {
    if (!physics_detail::SizeOrWarn(value, "CapsuleCollider.radius on \"" + name() + "\"")) return;
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::set_height(float value) {
    if (!physics_detail::SizeOrWarn(value, "CapsuleCollider.height on \"" + name() + "\"")) return;
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::set_direction(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider.direction on \"" + name() + "\" must be 0, 1 or 2; the old value stays");
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

Bounds CapsuleCollider::LocalBounds() const {
    // A height below the diameter counts as the diameter, which makes the shape a sphere.
    float h = std::max(height_, 2.0f * radius_);
    Vector3 size(2.0f * radius_);
    size[direction_] = h;
    return Bounds(center_, size);
}

Vector3 CapsuleCollider::LocalClosestPoint(const Vector3& p) const {
    // Half the segment between the cap centres: height 2 and radius 0.5 give 0.5.
    float half = std::max(height_ * 0.5f - radius_, 0.0f);
    Vector3 axis(0.0f);
    axis[direction_] = 1.0f;
    Vector3 a = center_ - axis * half, b = center_ + axis * half;
    // The floor avoids 0/0 when both ends coincide (a sphere); t is then 0.
    float t = glm::clamp(glm::dot(p - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-12f), 0.0f, 1.0f);
    Vector3 onAxis = a + (b - a) * t;
    Vector3 d = p - onAxis;
    float len = glm::length(d);
    // A point on the axis has len 0 and returns unchanged, before the division.
    return len <= radius_ ? p : onAxis + d * (radius_ / len);
}

}  // namespace engine
