#pragma once
// A rigid body: the colliders on its object and below it (down to the next Rigidbody) move as
// one body under gravity, forces and contacts. After every physics step a non-kinematic body
// writes its pose into its transform; setting the transform yourself teleports the body at the
// next step. A kinematic body is moved only by its transform and pushes non-kinematic bodies
// aside. Its centre of mass is the object's origin.
//
// Units: metres, seconds, kilograms, newtons; angular velocity in radians per second.
// Values set while the body is not in the world (object inactive) are kept and applied when it
// joins.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

namespace physics_detail {
struct BodyProxy;
struct Access;
}  // namespace physics_detail

enum class ForceMode {
    Force,           // continuous, scaled by mass: newtons applied over the step
    Acceleration,    // continuous, ignores mass: m/s^2 over the step
    Impulse,         // at once, scaled by mass: N s
    VelocityChange,  // at once, ignores mass: m/s
};

// Axes a body may not move along or turn about (world axes). Combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    // A copy has the same settings and velocities, and joins the world when enabled.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Mass in kilograms, 1 by default; values that are not finite and positive are refused with
    // a log line.
    float mass() const { return mass_; }
    void set_mass(float value);
    // Linear and angular drag: the velocity loses drag x velocity per second (0 and 0.05 by
    // default). Negative or non-finite values are refused with a log line.
    float drag() const { return drag_; }
    void set_drag(float value);
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float value);

    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool value);
    // A kinematic body follows its transform and ignores forces and velocities set on it.
    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool value);

    RigidbodyConstraints constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints value);
    // Shorthand for the three rotation constraints.
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
    void set_freezeRotation(bool value);

    // Velocities of the body. Setting them wakes the body; on a kinematic body they are kept but
    // do not move it. Non-finite values are refused with a log line.
    Vector3 velocity() const;
    void set_velocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void set_angularVelocity(const Vector3& value);

    // The body's world pose (its transform's, when not in the world). Setting either teleports
    // the body and its transform at once.
    Vector3 position() const;
    void set_position(const Vector3& value);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& value);
    // Moves the body to the pose now (for kinematic bodies driven by game code).
    void MovePosition(const Vector3& value) { set_position(value); }
    void MoveRotation(const Quaternion& value) { set_rotation(value); }

    // Forces act at the centre of mass. Continuous modes act over the next physics step; the
    // others change the velocity at once. Nothing happens on a kinematic body or one that is not
    // in the world; non-finite values are refused with a log line.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: also turns the body about its centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    // A sleeping body is not simulated until something touches it, moves it or forces act.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // Joins the physics world, taking the colliders at and below its object; leaves it, and
    // those colliders become static (or join a body further up).
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::Access;
    void Changed();   // settings changed: tell the world
    physics_detail::BodyProxy* proxy_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_{0, 0, 0};          // kept while not in the world
    Vector3 angularVelocity_{0, 0, 0};
};

}  // namespace engine
