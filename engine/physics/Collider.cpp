/*
 * Ties a collider component to its proxy in the physics world and answers questions about its
 * shape. Enabling adds the collider and disabling removes it; a non-null proxy_ marks it as in the
 * world, and changes to the shape or trigger flag are passed on only then. Bounds and closest
 * points are computed from the current transform, while Raycast and attachedRigidbody read the
 * proxy, so the two can differ until the world catches up with a moved transform.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

using physics_detail::Access;
using physics_detail::PhysicsWorld;
using physics_detail::RemoveMode;

// proxy_ is not copied and starts null; a shared proxy would make the copy's destructor remove a
// collider it never added.
Collider::Collider(const Collider& other) : Component(other), type_(other.type_), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
    // Destroyed without being disabled first (process exit): leave quietly.
    if (proxy_) PhysicsWorld::Get().RemoveCollider(this, RemoveMode::Silent);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
    // Either flag selects Destroyed, whose exits go out at once; Disabled leaves them to the next
    // step.
    bool destroyed = isBeingDestroyed() || (gameObject() && gameObject()->isBeingDestroyed());
    PhysicsWorld::Get().RemoveCollider(this, destroyed ? RemoveMode::Destroyed : RemoveMode::Disabled);
}

void Collider::OnDestroy() { PhysicsWorld::Get().DeliverPendingExitsOf(this); }

void Collider::ShapeChanged() {
    if (proxy_) PhysicsWorld::Get().ColliderChanged(this);
}

void Collider::set_isTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return proxy_ && proxy_->attached ? proxy_->attached->rb : nullptr;
}

Vector3 Collider::LocalClosestPoint(const Vector3& localPoint) const { return LocalBounds().ClosestPoint(localPoint); }

Bounds Collider::bounds() const {
    if (!isActiveAndEnabled()) return Bounds();
    Transform* t = transform();
    if (type_ == ColliderType::Sphere) {
        auto* s = static_cast<const SphereCollider*>(this);
        // The largest axis counts, without its sign: radius 0.5 at scale (1, 2, -3) gives r = 1.5
        // and a box 3 wide.
        Vector3 scale = glm::abs(t->lossyScale());
        float r = s->radius() * std::max({scale.x, scale.y, scale.z});
        return Bounds(t->TransformPoint(s->center()), Vector3(2.0f * r));
    }
    Bounds local = LocalBounds();
    if (type_ == ColliderType::CharacterController) {
        // Upright whatever the rotation: scale the box, move its centre, leave its axes alone.
        Vector3 scale = glm::abs(t->lossyScale());
        // With local size (1, 2, 1) and scale (2, 1, 3), across is 3 and the box is (3, 2, 3).
        float across = std::max(scale.x, scale.z);
        Vector3 size = local.size() * Vector3(across, scale.y, across);
        return Bounds(t->TransformPoint(local.center), size);
    }
    Matrix4x4 m = t->localToWorldMatrix();
    Vector3 lo = local.min(), hi = local.max();
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: 5 is binary 101, so hi.x, lo.y, hi.z. All eight are
        // needed because a rotation can make any of them the extreme one.
        Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        Vector3 world = Vector3(m * Vector4(corner, 1.0f));
        // The first corner seeds the box; growing a default Bounds would also take in the world
        // origin.
        if (i == 0) out = Bounds(world, Vector3(0.0f));
        else out.Encapsulate(world);
    }
    return out;
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const { return bounds().ClosestPoint(position); }

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (!isActiveAndEnabled() || !Mathf::IsFinite(position)) return position;
    Transform* t = transform();
    switch (type_) {
        case ColliderType::Mesh:
            return ClosestPointOnBounds(position);
        case ColliderType::Sphere: {
            auto* s = static_cast<const SphereCollider*>(this);
            Vector3 scale = glm::abs(t->lossyScale());
            float r = s->radius() * std::max({scale.x, scale.y, scale.z});
            Vector3 c = t->TransformPoint(s->center());
            Vector3 d = position - c;
            float len = glm::length(d);
            // Inside points come back unchanged. Outside, d is shortened to the surface: r = 2 and
            // len = 8 keep a quarter of it.
            return len <= r ? position : c + d * (r / len);
        }
        case ColliderType::CharacterController:
            return LocalClosestPoint(position);   // the controller answers in world space
        default:
            return t->TransformPoint(LocalClosestPoint(t->InverseTransformPoint(position)));
    }
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!Mathf::IsFinite(ray.origin) || !Mathf::IsFinite(ray.direction) || !(glm::length(ray.direction) > 1e-12f) ||
        std::isnan(maxDistance) || maxDistance < 0) {
        Log::Warning("Collider.Raycast: the ray or the distance is not usable; no hit");
        return false;
    }
    PhysicsWorld& w = PhysicsWorld::Get();
    w.Flush();
    if (!proxy_ || maxDistance == 0) return false;
    Vector3 dir = glm::normalize(ray.direction);
    // The sweep is cut at the world's reach, so the hit fraction refers to this length and not to
    // maxDistance: fraction 0.25 of 40 is a distance of 10.
    float length = std::min(maxDistance, w.ReachFrom(ray.origin));
    physics_detail::SweepHit h;
    if (!w.RayOne(*proxy_, ray.origin, dir, length, h)) return false;
    // Reached only on a hit, so a miss leaves the caller's value as it was.
    hit = RaycastHit();
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.fraction * length;
    hit.triangleIndex = h.triangleIndex;
    Access::SetCollider(hit, const_cast<Collider*>(this));
    return true;
}

const char* Collider::TypeName(ColliderType type) {
    switch (type) {
        case ColliderType::Box: return "BoxCollider";
        case ColliderType::Sphere: return "SphereCollider";
        case ColliderType::Capsule: return "CapsuleCollider";
        case ColliderType::Mesh: return "MeshCollider";
        case ColliderType::CharacterController: return "CharacterController";
    }
    return "Collider";
}

std::string Collider::ToString() const { return name() + " (" + TypeName(type_) + ")"; }

}  // namespace engine
