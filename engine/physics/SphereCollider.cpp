/*
 * Validates a sphere's centre and radius, and calls ShapeChanged() only after storing an accepted
 * value.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ShapeChecks.h"

namespace engine {

void SphereCollider::set_center(const Vector3& value) {
    if (!physics_detail::FiniteOrWarn(value, "SphereCollider.center on \"" + name() + "\"")) return;
    center_ = value;
    ShapeChanged();
}

void SphereCollider::set_radius(float value) {
    // SizeOrWarn takes `value` by reference, so -2 is stored as 2.
    if (!physics_detail::SizeOrWarn(value, "SphereCollider.radius on \"" + name() + "\"")) return;
    radius_ = value;
    ShapeChanged();
}

}  // namespace engine
