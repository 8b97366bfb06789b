#pragma once
// Colliders give an object a shape for queries, triggers and collisions. A collider takes part
// while it is enabled and its object is active: it joins the physics world in OnEnable and leaves
// it in OnDisable (also when its object is deactivated or destroyed).
//
// Placement: a collider follows its object's transform, scale included (non-uniform scale
// stretches boxes and meshes; spheres take the largest axis, capsules the largest of the two
// axes across them). Moving or re-parenting an object moves its colliders at the next physics
// step (see Physics.h for queries in between).
//
// Rigid bodies: a collider belongs to the nearest enabled Rigidbody on its object or above it,
// and moves with that body. Without one it is static.
//
// Callbacks: after every physics step, for each pair of colliders that touch, the components of
// both objects (and of each side's rigid-body object, when that is another object) receive
//   OnTriggerEnter / OnTriggerStay / OnTriggerExit(other collider) when either is a trigger, and
//   OnCollisionEnter / OnCollisionStay / OnCollisionExit(Collision) otherwise,
// exactly once per pair and step: Enter in the first step of contact, Stay in each later one,
// Exit in the first step without contact. Trigger callbacks need a Rigidbody (kinematic or not)
// or a CharacterController on at least one side; collision callbacks need a non-kinematic
// Rigidbody on at least one side. Two colliders of the same rigid body never pair. Pairs whose
// layers are set to ignore each other (Physics::IgnoreLayerCollision) never pair.
// Callbacks reach disabled components too, but never objects that are inactive or being
// destroyed. A collider that leaves the world while touching something gives an Exit to both
// sides: at the next step when it was disabled or deactivated, at once when it is destroyed
// (so the other side still sees a live collider). Callbacks may destroy, deactivate or move
// anything, including the colliders involved.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct ColliderProxy;
struct Access;
}  // namespace physics_detail

enum class ColliderType : uint8_t { Box, Sphere, Capsule, Mesh, CharacterController };

class Collider : public Component {
public:
    ~Collider() override;

    // Which kind of collider this is (fixed when it is made).
    ColliderType type() const { return type_; }

    // A trigger reports objects inside it and stops nothing.
    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool value);

    // The world-space box around the collider; an empty box at the origin while the collider is
    // disabled or its object inactive.
    Bounds bounds() const;
    // The rigid body this collider moves with, or nullptr (also while not in the world).
    Rigidbody* attachedRigidbody() const;

    // Casts a ray against this collider alone; false when it misses or is not in the world.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // The point on (or in) the collider nearest to `position`; mesh colliders answer with their
    // bounds.
    Vector3 ClosestPoint(const Vector3& position) const;
    Vector3 ClosestPointOnBounds(const Vector3& position) const;

    // "Name (BoxCollider)": the object's name and the collider's kind.
    std::string ToString() const;
    static const char* TypeName(ColliderType type);

    // Joins the physics world; leaves it (with exits for what it touched); delivers exits still
    // owed when it is destroyed. Subclasses that override these call them.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(ColliderType type) : type_(type) {}
    // A copy has the same shape and settings and is not in the world until enabled.
    Collider(const Collider& other);
    // Subclasses call this after changing a shape parameter.
    void ShapeChanged();
    // The local box of the shape (before the transform), for bounds.
    virtual Bounds LocalBounds() const = 0;
    virtual Vector3 LocalClosestPoint(const Vector3& localPoint) const;

private:
    friend struct physics_detail::Access;
    physics_detail::ColliderProxy* proxy_ = nullptr;
    ColliderType type_;
    bool isTrigger_ = false;
};

}  // namespace engine
