/*
 * Keeps a collider group registered with the physics world while enabled; the destructor removes
 * one that still has a proxy.
 */
#include "engine/physics/ColliderGroup.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::PhysicsWorld;

ColliderGroup::~ColliderGroup() {
    if (proxy_) PhysicsWorld::Get().RemoveGroup(this);
}

void ColliderGroup::OnEnable() { PhysicsWorld::Get().AddGroup(this); }
void ColliderGroup::OnDisable() { PhysicsWorld::Get().RemoveGroup(this); }

}  // namespace engine
