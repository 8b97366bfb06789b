/*
 * Stores a box's centre and size once they pass their checks, reporting each change, and clamps
 * points to the box.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeChecks.h"

namespace engine {

void BoxCollider::set_center(const Vector3& value) {
    if (!physics_detail::FiniteOrWarn(value, "BoxCollider.center on \"" + name() + "\"")) return;
    center_ = value;
    ShapeChanged();
}

void BoxCollider::set_size(const Vector3& value) {
    Vector3 v = value;
    if (!physics_detail::SizeOrWarn(v, "BoxCollider.size on \"" + name() + "\"")) return;
    size_ = v;
    ShapeChanged();
}

Vector3 BoxCollider::LocalClosestPoint(const Vector3& localPoint) const {
    // Inside points come back unchanged; with centre 0 and size 2, x = 3 becomes 1.
    return glm::clamp(localPoint, center_ - size_ * 0.5f, center_ + size_ * 0.5f);
}

}  // namespace engine
