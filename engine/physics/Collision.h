#pragma once
// What a collision callback receives. OnCollisionEnter and OnCollisionExit (on Component) and
// OnCollisionStay (through CollisionStayReceiver) get one Collision describing the other side.
// Collision callbacks need a non-kinematic Rigidbody on at least one side and no trigger on
// either; see Collider.h for when callbacks are delivered.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

namespace physics_detail {
struct Access;
}

// One point of contact, seen from the receiving side.
struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};   // points from the other collider towards this one
    float separation = 0.0f;   // negative while the two shapes overlap

    Collider* thisCollider() const { return thisCollider_.get(); }
    Collider* otherCollider() const { return otherCollider_.get(); }

private:
    friend struct physics_detail::Access;
    Ref<Collider> thisCollider_;
    Ref<Collider> otherCollider_;
};

struct Collision {
    // Velocity of the other side relative to this one at the start of the step (m/s).
    Vector3 relativeVelocity{0, 0, 0};
    // Total impulse the solver applied to resolve the contact in this step (N s).
    Vector3 impulse{0, 0, 0};
    // Points of contact at the end of the step; empty in an exit.
    std::vector<ContactPoint> contacts;

    // The other side. Every accessor reads nullptr once that object is gone.
    Collider* collider() const { return collider_.get(); }
    Rigidbody* rigidbody() const { return rigidbody_.get(); }
    // The other rigid body's transform when there is one, else the other collider's.
    Transform* transform() const;
    GameObject* gameObject() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    // The contact at `index`; out-of-range indices are clamped (an empty list gives a zero point).
    ContactPoint GetContact(int index) const;

private:
    friend struct physics_detail::Access;
    Ref<Collider> collider_;
    Ref<Rigidbody> rigidbody_;
};

// Components that want a call every physics step while a collision lasts implement this as well
// as Component. It is called after the step, like the other collision callbacks.
class CollisionStayReceiver {
public:
    virtual ~CollisionStayReceiver() = default;
    virtual void OnCollisionStay(const Collision& collision) = 0;
};

}  // namespace engine
