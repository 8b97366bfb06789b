#pragma once
// Static colliders that move together. Every collider at or below this object that moves with no
// rigid body (boxes, spheres and capsules) is placed in the physics world as one piece, so that
// moving this object, or anything above it, costs one update however many colliders it carries.
// Each collider keeps its own layer, trigger flag, callbacks and query results; moving, adding or
// removing one collider inside the group touches that collider alone. A collider below a
// Rigidbody moves with the body instead, and mesh colliders and character controllers stay on
// their own.
#include "engine/core/Component.h"

namespace engine {

namespace physics_detail {
struct GroupProxy;
struct Access;
}  // namespace physics_detail

class ColliderGroup final : public Component {
public:
    ~ColliderGroup() override;
    // Gathers the colliders below into the group; they leave it when it is disabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::Access;
    physics_detail::GroupProxy* proxy_ = nullptr;
};

}  // namespace engine
