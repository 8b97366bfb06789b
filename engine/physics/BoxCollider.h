#pragma once
// A box collider: a box of `size` around `center`, both in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderType::Box) {}

    Vector3 center() const { return center_; }
    // Non-finite values are refused with a log line.
    void set_center(const Vector3& value);
    Vector3 size() const { return size_; }
    // Negative components are taken as positive, with a log line; non-finite values are refused.
    void set_size(const Vector3& value);

protected:
    Bounds LocalBounds() const override { return Bounds(center_, size_); }
    Vector3 LocalClosestPoint(const Vector3& localPoint) const override;

private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
