#pragma once
// A sphere collider: a sphere of `radius` around `center` (local space). The radius is scaled by
// the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderType::Sphere) {}

    Vector3 center() const { return center_; }
    void set_center(const Vector3& value);   // non-finite values are refused with a log line
    float radius() const { return radius_; }
    void set_radius(float value);            // negative is taken as positive, with a log line

protected:
    Bounds LocalBounds() const override { return Bounds(center_, Vector3(radius_ * 2.0f)); }

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace engine
