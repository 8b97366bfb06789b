/*
 * Resolves the other side of a collision; transform prefers the rigid body, while gameObject
 * always follows the collider.
 */
#include "engine/physics/Collision.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Transform* Collision::transform() const {
    if (Rigidbody* r = rigidbody()) return r->transform();
    Collider* c = collider();
    return c ? c->transform() : nullptr;
}

GameObject* Collision::gameObject() const {
    Collider* c = collider();
    return c ? c->gameObject() : nullptr;
}

ContactPoint Collision::GetContact(int index) const {
    // Must precede the clamp, whose upper bound would be -1. With 3 contacts, index 7 gives the
    // last.
    if (contacts.empty()) return ContactPoint();
    return contacts[static_cast<size_t>(std::clamp(index, 0, contactCount() - 1))];
}

}  // namespace engine
