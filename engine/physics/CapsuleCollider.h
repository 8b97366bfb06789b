#pragma once
// A capsule collider: a cylinder with a half sphere at each end, `height` long in total
// (end to end, never less than twice the radius) along local axis `direction` (0 = x, 1 = y,
// 2 = z), around `center`.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderType::Capsule) {}

    Vector3 center() const { return center_; }
    void set_center(const Vector3& value);   // non-finite values are refused with a log line
    float radius() const { return radius_; }
    void set_radius(float value);            // negative is taken as positive, with a log line
    float height() const { return height_; }
    void set_height(float value);            // negative is taken as positive, with a log line
    int direction() const { return direction_; }
    void set_direction(int axis);            // values other than 0, 1, 2 are refused with a log line

protected:
    Bounds LocalBounds() const override;
    Vector3 LocalClosestPoint(const Vector3& localPoint) const override;

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
