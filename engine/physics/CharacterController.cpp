#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeChecks.h"

namespace engine {

using physics_detail::Access;
using physics_detail::PhysicsWorld;
using physics_detail::QueryFilter;
using physics_detail::SweepHit;
using physics_detail::ToBt;

Rigidbody* ControllerColliderHit::rigidbody() const {
    Collider* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}
Transform* ControllerColliderHit::transform() const {
    Collider* c = collider();
    return c ? c->transform() : nullptr;
}
GameObject* ControllerColliderHit::gameObject() const {
    Collider* c = collider();
    return c ? c->gameObject() : nullptr;
}

namespace {

constexpr int kMaxSlides = 5;
constexpr int kMaxRecoveries = 4;

enum class Pass { Up, Side, Down };

struct Contact {
    Ref<Collider> collider;
    Vector3 point, normal, direction;
    float length;
};

// The lists one Move fills, kept from move to move so that a controller moving every physics
// step does not allocate. A hit handler that moves another controller gets lists of its own.
struct MoveLists {
    std::vector<Contact> contacts, unique;
    std::vector<Ref<Component>> receivers;
    std::vector<physics_detail::Penetration> found;
};

class ScratchLists {
public:
    ScratchLists() {
        static thread_local std::vector<std::unique_ptr<MoveLists>> pool;
        static thread_local size_t depth = 0;
        depth_ = &depth;
        if (depth == pool.size()) pool.push_back(std::make_unique<MoveLists>());
        lists_ = pool[depth++].get();
        lists_->contacts.clear();
        lists_->unique.clear();
        lists_->receivers.clear();
    }
    ~ScratchLists() { --*depth_; }
    ScratchLists(const ScratchLists&) = delete;
    ScratchLists& operator=(const ScratchLists&) = delete;
    MoveLists& operator*() const { return *lists_; }

private:
    MoveLists* lists_;
    size_t* depth_;
};

// One Move in progress: where the capsule is, what it touched and how.
struct MoveState {
    MoveState(PhysicsWorld* w, const btCapsuleShape* sh, const QueryFilter* f, float sk, float cs, const Vector3& p,
              MoveLists& l)
        : world(w), shape(sh), filter(f), skin(sk), cosSlope(cs), pos(p), lists(l), contacts(l.contacts) {}
    PhysicsWorld* world;
    const btCapsuleShape* shape;
    const QueryFilter* filter;
    float skin;
    float cosSlope;
    Vector3 pos;
    float bottom = 0.0f;      // height of the capsule's lowest point when the move began
    float groundHeight = 0.0f;   // where the capsule touched the ground below
    float stepLimit = 0.0f;   // the step offset
    CollisionFlags flags = CollisionFlags::None;
    MoveLists& lists;
    std::vector<Contact>& contacts;

    // Back to the start of the move at `p`, as if nothing had been touched; the start height stays.
    void Restart(const Vector3& p) {
        pos = p;
        groundHeight = 0.0f;
        stepLimit = 0.0f;
        flags = CollisionFlags::None;
        contacts.clear();
        ground = nullptr;
        groundWalkable = false;
    }
    Ref<Collider> ground;
    bool groundWalkable = false;
};

btTransform At(const Vector3& p) { return ToBt(p, Quat::identity); }

bool Walkable(const MoveState& s, const Vector3& n) { return n.y >= s.cosSlope - 1e-4f && n.y > 1e-4f; }

// The slope of the surface under a contact: a short ray straight down just beyond the contact,
// away from the capsule's axis. On the edge of a step it finds the step's top, where the contact
// normal alone would call the edge a steep slope.
Vector3 SurfaceNormal(MoveState& s, const SweepHit& hit) {
    Vector3 outward(hit.point.x - s.pos.x, 0.0f, hit.point.z - s.pos.z);
    float len = glm::length(outward);
    outward = len > 1e-4f ? outward * (0.02f / len) : Vector3(0.0f);
    SweepHit below;
    if (s.world->RayClosest(hit.point + outward + Vec3::up * 0.05f, Vec3::down, 0.1f, *s.filter, below) &&
        below.normal.y > 0)
        return below.normal;
    return hit.normal;
}

// Moves along `motion`, stopping short of what it meets by the skin width and sliding along it.
// Returns how far the capsule travelled in total.
float Slide(MoveState& s, const Vector3& motion, Pass pass, bool flagHits) {
    Vector3 remaining = motion;
    float travelled = 0.0f;
    for (int i = 0; i < kMaxSlides; ++i) {
        float dist = glm::length(remaining);
        if (dist < 1e-6f) break;
        Vector3 dir = remaining / dist;
        // Look a little further than the move: a surface just beyond it still must not come
        // nearer than the skin width.
        float reachOut = dist + 3.0f * s.skin;
        SweepHit hit;
        if (!s.world->Sweep(*s.shape, At(s.pos), At(s.pos + dir * reachOut), *s.filter, false, true, hit)) {
            s.pos += remaining;
            travelled += dist;
            break;
        }
        // Stop where the gap along the surface normal is the skin width.
        float facing = std::max(-glm::dot(dir, hit.normal), 0.1f);
        float allowed = hit.fraction * reachOut - s.skin / facing;
        if (allowed >= dist) {
            s.pos += remaining;
            travelled += dist;
            break;
        }
        float move = std::clamp(allowed, 0.0f, dist);
        s.pos += dir * move;
        travelled += move;
        Vector3 n = hit.normal;
        s.contacts.push_back({Ref<Collider>(hit.proxy->collider), hit.point, n, dir, move});
        Vector3 left = dir * (dist - move);
        switch (pass) {
            case Pass::Up:
                if (flagHits) s.flags |= CollisionFlags::Above;
                return travelled;
            case Pass::Down: {
                Vector3 surface = n.y > 1e-3f ? SurfaceNormal(s, hit) : n;
                if (n.y > 1e-3f) {
                    s.flags |= CollisionFlags::Below;
                    s.ground = Ref<Collider>(hit.proxy->collider);
                    s.groundWalkable = Walkable(s, surface);
                    s.groundHeight = hit.point.y;
                } else {
                    s.flags |= CollisionFlags::Sides;
                }
                if (Walkable(s, surface)) return travelled;
                // Too steep to stand on: slide down along it.
                left -= n * glm::dot(left, n);
                left.y = std::min(left.y, 0.0f);
                break;
            }
            case Pass::Side:
                // Ground to walk up only when it is low enough to step onto: an edge higher up
                // is a wall, however round the capsule meets it.
                if (Walkable(s, n) && hit.point.y - s.bottom <= s.stepLimit + 1e-3f) {
                    s.flags |= CollisionFlags::Below;
                    s.ground = Ref<Collider>(hit.proxy->collider);
                    s.groundWalkable = true;
                    left -= n * glm::dot(left, n);   // up the ramp
                } else {
                    s.flags |= n.y < -0.3f ? CollisionFlags::Above : CollisionFlags::Sides;
                    // A wall or a slope too steep: slide sideways only, never upwards.
                    Vector3 flat(n.x, 0.0f, n.z);
                    float len = glm::length(flat);
                    Vector3 wall = len > 1e-4f ? flat / len : n;
                    left -= wall * glm::dot(left, wall);
                    left.y = std::min(left.y, 0.0f);
                }
                break;
        }
        remaining = left;
    }
    return travelled;
}

void Recover(MoveState& s) {
    for (int i = 0; i < kMaxRecoveries; ++i) {
        std::vector<physics_detail::Penetration>& found = s.lists.found;
        found.clear();
        auto shape = const_cast<btCapsuleShape*>(s.shape);
        s.world->Penetrations(*shape, At(s.pos), *s.filter, found);
        if (found.empty()) return;
        auto deepest = std::max_element(found.begin(), found.end(),
                                        [](const auto& a, const auto& b) { return a.depth < b.depth; });
        s.pos += deepest->normal * (deepest->depth + 1e-4f);
    }
}

void RunPasses(MoveState& s, const Vector3& side, float up, float down, float lift) {
    float liftUsed = 0.0f;
    if (up + lift > 0) {
        float moved = Slide(s, Vec3::up * (up + lift), Pass::Up, true);
        // Only a blocked move of the caller's own counts as touching above, not a blocked step.
        if (moved + 1e-5f >= up) s.flags = s.flags & (CollisionFlags::Sides | CollisionFlags::Below);
        liftUsed = std::clamp(moved - up, 0.0f, lift);
    }
    if (glm::length(side) > 1e-7f) Slide(s, side, Pass::Side, true);
    if (down + liftUsed > 0) Slide(s, Vec3::down * (down + liftUsed), Pass::Down, true);
}

}  // namespace

void CharacterController::OnEnable() {
    collisionFlags_ = CollisionFlags::None;
    velocity_ = Vector3(0.0f);
    fallSpeed_ = 0.0f;
    ground_ = nullptr;
    Collider::OnEnable();
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    if (!Mathf::IsFinite(motion)) {
        Log::Warning("CharacterController.Move on \"" + name() + "\": the motion is not finite; no move");
        return CollisionFlags::None;
    }
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncTransforms();
    Transform* t = transform();

    // Ride along with what we stood on: its motion since the last move, turning included.
    if (Collider* g = ground_.get(); g && g->isActiveAndEnabled()) {
        Matrix4x4 now = g->transform()->localToWorldMatrix();
        if (now != groundPose_) {
            Matrix4x4 delta = now * glm::inverse(groundPose_);
            Vector3 p = Vector3(delta * Vector4(t->position(), 1.0f));
            if (Mathf::IsFinite(p)) {
                Vector3 fwd = t->forward();
                Vector3 turned = Vector3(delta * Vector4(fwd, 0.0f));
                float yaw = Vec3::SignedAngle(Vector3(fwd.x, 0, fwd.z), Vector3(turned.x, 0, turned.z), Vec3::up);
                t->set_position(p);
                if (std::isfinite(yaw) && std::fabs(yaw) > 1e-4f) t->Rotate(Vec3::up, yaw, Space::World);
            }
            groundPose_ = now;
        }
    } else {
        ground_ = nullptr;
    }

    if (glm::length(motion) < minMoveDistance_) {
        velocity_ = Vector3(0.0f);
        w.ControllerMoved(this);
        return CollisionFlags::None;
    }

    Vector3 scale = glm::abs(t->lossyScale());
    float r = std::max(radius_ * std::max(scale.x, scale.z), 1e-4f);
    float h = std::max(height_ * scale.y, 2.0f * r);
    btCapsuleShape shape(r, h - 2.0f * r);
    QueryFilter filter;
    filter.mask = Physics::AllLayers;
    filter.hitTriggers = false;
    filter.excludeHierarchy = t;
    filter.collideWithLayer = gameObject()->layer();

    Vector3 start = t->TransformPoint(center_);
    ScratchLists lists;
    MoveState s(&w, &shape, &filter, std::min(skinWidth_, r), std::cos(slopeLimit_ * Mathf::Deg2Rad), start, *lists);
    Recover(s);
    const Vector3 clear = s.pos;

    Vector3 side(motion.x, 0.0f, motion.z);
    float up = std::max(motion.y, 0.0f), down = std::max(-motion.y, 0.0f);
    bool walking = glm::length(side) > 1e-6f;
    float lift = isGrounded() && walking ? std::min(stepOffset_, h) : 0.0f;
    s.bottom = clear.y - h * 0.5f;
    s.stepLimit = lift;
    RunPasses(s, side, up, down, lift);
    float gained = s.pos.y - clear.y;
    if (lift > 0 && gained > up + 1e-3f && (!s.groundWalkable || s.groundHeight - s.bottom > lift + 1e-3f)) {
        // Landing on ground too steep to stand on, or on an edge higher than a step, is no step:
        // move again without lifting.
        s.Restart(clear);
        RunPasses(s, side, up, down, 0.0f);
    }

    t->set_position(t->position() + (s.pos - start));
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (s.pos - start) / dt : Vector3(0.0f);
    collisionFlags_ = s.flags;
    ground_ = isGrounded() ? s.ground : Ref<Collider>();
    if (Collider* g = ground_.get()) groundPose_ = g->transform()->localToWorldMatrix();
    w.ControllerMoved(this);

    // Tell our own components what we ran into, once per collider.
    std::vector<Contact>& unique = (*lists).unique;
    for (Contact& c : s.contacts)
        if (c.collider && std::none_of(unique.begin(), unique.end(), [&](const Contact& u) { return u.collider == c.collider; }))
            unique.push_back(c);
    if (unique.empty()) return s.flags;
    Ref<GameObject> self(gameObject());
    std::vector<Ref<Component>>& receivers = (*lists).receivers;
    for (const auto& c : gameObject()->components())
        if (dynamic_cast<ControllerColliderHitReceiver*>(c.get())) receivers.emplace_back(c.get());
    Ref<CharacterController> me(this);
    for (const Contact& c : unique) {
        ControllerColliderHit hit;
        Access::SetHit(hit, this, c.collider.get());
        hit.point = c.point;
        hit.normal = c.normal;
        hit.moveDirection = c.direction;
        hit.moveLength = c.length;
        for (Ref<Component>& ref : receivers) {
            Component* comp = ref.get();
            if (!me || !self || !gameObject()->activeInHierarchy()) return s.flags;
            if (!comp || comp->isBeingDestroyed() || !hit.collider()) continue;
            try {
                dynamic_cast<ControllerColliderHitReceiver*>(comp)->OnControllerColliderHit(hit);
            } catch (const std::exception& e) {
                Log::Error("OnControllerColliderHit of a component on \"" + comp->name() + "\" failed: " + e.what());
            }
        }
    }
    return s.flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    if (!Mathf::IsFinite(speed)) {
        Log::Warning("CharacterController.SimpleMove on \"" + name() + "\": the speed is not finite; no move");
        return isGrounded();
    }
    float dt = Time::deltaTime();
    fallSpeed_ += Physics::gravity().y * dt;
    Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if (isGrounded()) fallSpeed_ = 0.0f;
    return isGrounded();
}

void CharacterController::set_center(const Vector3& value) {
    if (!physics_detail::FiniteOrWarn(value, "CharacterController.center on \"" + name() + "\"")) return;
    center_ = value;
    ShapeChanged();
}

void CharacterController::set_radius(float value) {
    if (!physics_detail::SizeOrWarn(value, "CharacterController.radius on \"" + name() + "\"")) return;
    radius_ = value;
    skinWidth_ = std::clamp(skinWidth_, 0.001f, std::max(radius_, 0.001f));
    ShapeChanged();
}

void CharacterController::set_height(float value) {
    if (!physics_detail::SizeOrWarn(value, "CharacterController.height on \"" + name() + "\"")) return;
    height_ = value;
    stepOffset_ = std::min(stepOffset_, std::max(height_, 2.0f * radius_));
    ShapeChanged();
}

void CharacterController::set_slopeLimit(float degrees) {
    if (!std::isfinite(degrees)) return;
    slopeLimit_ = std::clamp(degrees, 0.0f, 180.0f);
}

void CharacterController::set_stepOffset(float value) {
    if (!std::isfinite(value)) return;
    stepOffset_ = std::clamp(value, 0.0f, std::max(height_, 2.0f * radius_));
}

void CharacterController::set_skinWidth(float value) {
    if (!std::isfinite(value)) return;
    skinWidth_ = std::clamp(value, 0.001f, std::max(radius_, 0.001f));
}

void CharacterController::set_minMoveDistance(float value) {
    if (!std::isfinite(value)) return;
    minMoveDistance_ = std::max(value, 0.0f);
}

Bounds CharacterController::LocalBounds() const {
    return Bounds(center_, Vector3(2.0f * radius_, std::max(height_, 2.0f * radius_), 2.0f * radius_));
}

Vector3 CharacterController::LocalClosestPoint(const Vector3& worldPoint) const {
    // Called with a world point: the capsule stands upright in the world, not in the object.
    Transform* t = transform();
    Vector3 scale = glm::abs(t->lossyScale());
    float r = radius_ * std::max(scale.x, scale.z);
    float half = std::max(height_ * scale.y * 0.5f - r, 0.0f);
    Vector3 c = t->TransformPoint(center_);
    Vector3 a = c - Vec3::up * half, b = c + Vec3::up * half;
    float along = glm::clamp(glm::dot(worldPoint - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-12f), 0.0f, 1.0f);
    Vector3 onAxis = a + (b - a) * along;
    Vector3 d = worldPoint - onAxis;
    float len = glm::length(d);
    return len <= r ? worldPoint : onAxis + d * (r / len);
}

}  // namespace engine
