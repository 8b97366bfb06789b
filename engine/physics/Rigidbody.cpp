/*
 * Holds a body's mass, drag, constraint and velocity settings in its own fields and carries them
 * over to a Bullet body while the component has a proxy in PhysicsWorld. OnEnable and OnDisable
 * join and leave that world. With a proxy and no kinematic flag, velocities are read from Bullet
 * and the stored copies may lag behind; otherwise the stored copies answer. Forces act straight on
 * the Bullet body, so they are dropped without a proxy or on a kinematic body.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::PhysicsWorld;
using physics_detail::ToBt;

namespace {
bool Finite(const Vector3& v, const Rigidbody* rb, const char* what) {
    if (Mathf::IsFinite(v)) return true;
    Log::Warning(std::string("Rigidbody.") + what + " on \"" + rb->name() + "\" must be finite; it was ignored");
    return false;
}
}  // namespace

// Velocities go through the getters because the source's stored fields may be older than what
// Bullet has simulated. proxy_ is not copied, so two components never share one body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    if (proxy_) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }

// Without a proxy there is nothing to notify; the new value just waits in its field.
void Rigidbody::Changed() {
    if (proxy_) PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::set_mass(float value) {
    // NaN compares false with everything, so the range test alone would let it through. Zero is
    // refused too, since Bullet treats zero mass as a static body.
    if (!std::isfinite(value) || value <= 0) {
        Log::Warning("Rigidbody.mass on \"" + name() + "\" must be finite and positive; it stays " + std::to_string(mass_));
        return;
    }
    mass_ = value;
    Changed();
}

void Rigidbody::set_drag(float value) {
    if (!std::isfinite(value) || value < 0) {
        Log::Warning("Rigidbody.drag on \"" + name() + "\" must be finite and not negative; the old value stays");
        return;
    }
    drag_ = value;
}

void Rigidbody::set_angularDrag(float value) {
    if (!std::isfinite(value) || value < 0) {
        Log::Warning("Rigidbody.angularDrag on \"" + name() + "\" must be finite and not negative; the old value stays");
        return;
    }
    angularDrag_ = value;
}

void Rigidbody::set_useGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    Changed();
}

void Rigidbody::set_isKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    // A kinematic body's getters read these fields, so a speed left here would be reported for a
    // body that forces no longer move.
    if (value) velocity_ = angularVelocity_ = Vector3(0.0f);
    Changed();
}

void Rigidbody::set_constraints(RigidbodyConstraints value) {
    constraints_ = value;
    Changed();
}

// Only the FreezeRotation bits are set or cleared; the other constraints stay as they were.
void Rigidbody::set_freezeRotation(bool value) {
    auto bits = static_cast<uint32_t>(constraints_);
    auto rotation = static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
    set_constraints(static_cast<RigidbodyConstraints>(value ? bits | rotation : bits & ~rotation));
}

Vector3 Rigidbody::velocity() const {
    if (proxy_ && !isKinematic_) return FromBt(proxy_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::set_velocity(const Vector3& value) {
    if (!Finite(value, this, "velocity")) return;
    // Stored before the early return, so the value is kept and reported even with no simulated
    // body to receive it.
    velocity_ = value;
    if (!proxy_ || isKinematic_) return;
    proxy_->body->setLinearVelocity(ToBt(value));
    // Setting a velocity does not wake a Bullet body, and a sleeping one would not move.
    proxy_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (proxy_ && !isKinematic_) return FromBt(proxy_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::set_angularVelocity(const Vector3& value) {
    if (!Finite(value, this, "angularVelocity")) return;
    angularVelocity_ = value;
    if (!proxy_ || isKinematic_) return;
    proxy_->body->setAngularVelocity(ToBt(value));
    proxy_->body->activate(true);
}

Vector3 Rigidbody::position() const {
    if (proxy_) return FromBt(proxy_->body->getWorldTransform().getOrigin());
    return transform()->position();
}

void Rigidbody::set_position(const Vector3& value) {
    if (!Finite(value, this, "position")) return;
    // The transform is written first, because TeleportBody is told only which body moved, not
    // where to.
    transform()->set_position(value);
    if (proxy_) PhysicsWorld::Get().TeleportBody(this);
}

Quaternion Rigidbody::rotation() const {
    if (proxy_) return FromBt(proxy_->body->getWorldTransform().getRotation());
    return transform()->rotation();
}

void Rigidbody::set_rotation(const Quaternion& value) {
    transform()->set_rotation(value);
    if (proxy_) PhysicsWorld::Get().TeleportBody(this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(force, this, "AddForce")) return;
    if (!proxy_ || isKinematic_) return;
    btRigidBody* body = proxy_->body.get();
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(f); break;
        // Bullet divides by mass, so multiplying first cancels it. With mass 2 and an input of 10,
        // Force accelerates by 5 and Acceleration by 10; likewise Impulse adds 5 to the speed and
        // VelocityChange adds 10.
        case ForceMode::Acceleration: body->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body->applyCentralImpulse(f * mass_); break;
    }
    body->activate(true);
}

// The body's rotation turns the local force into world axes, which AddForce expects.
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Finite(torque, this, "AddTorque")) return;
    if (!proxy_ || isKinematic_) return;
    btRigidBody* body = proxy_->body.get();
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body->applyTorque(t); break;
        case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // These ignore the body's inertia: change the angular velocity directly.
            float dt = mode == ForceMode::Acceleration ? Time::fixedDeltaTime() : 1.0f;
            // The angular factor keeps locked axes still, as setAngularVelocity does not apply it.
            // With a 0.02 fixed step, an Acceleration of 5 adds 0.1 at once, so it suits one call
            // per fixed step; VelocityChange adds the full 5.
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor() * dt);
            break;
        }
    }
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!Finite(force, this, "AddForceAtPosition") || !Finite(position, this, "AddForceAtPosition")) return;
    if (!proxy_ || isKinematic_) return;
    btRigidBody* body = proxy_->body.get();
    btVector3 f = ToBt(force);
    // Bullet wants the offset from the body's origin in world axes, not a world point. A force (0,
    // 10, 0) at offset (1, 0, 0) also gives a torque of (0, 0, 10).
    btVector3 rel = ToBt(position) - body->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: body->applyForce(f, rel); break;
        // Scaling by mass scales the torque as well, and the turn still depends on inertia, unlike
        // the mass-free modes of AddTorque.
        case ForceMode::Acceleration: body->applyForce(f * mass_, rel); break;
        case ForceMode::Impulse: body->applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: body->applyImpulse(f * mass_, rel); break;
    }
    body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (!proxy_ || isKinematic_) return false;
    return !proxy_->body->isActive();
}

void Rigidbody::Sleep() {
    if (!proxy_ || isKinematic_) return;
    // Changing the activation state leaves velocities alone, so without clearing them the body
    // would resume its old motion on waking.
    proxy_->body->setLinearVelocity(btVector3(0, 0, 0));
    proxy_->body->setAngularVelocity(btVector3(0, 0, 0));
    proxy_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (proxy_ && !isKinematic_) proxy_->body->activate(true);
}

}  // namespace engine
