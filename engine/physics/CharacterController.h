#pragma once
// A character controller: an upright capsule moved by game code rather than by forces. Move
// sweeps the capsule through the world, stops at what it meets and slides along it, steps up
// ledges no higher than stepOffset, refuses to climb slopes steeper than slopeLimit and keeps
// skinWidth of air between itself and every surface. Standing on a collider that moves (a floating
// platform) carries the controller along with it, turning included.
//
// The capsule stays upright whatever the object's rotation; `center`, `radius` and `height` are
// in the object's local space and follow its scale. It is also a collider: rays hit it, triggers
// report it (it counts as a rigid body for trigger callbacks), and it pushes non-kinematic bodies.
// Colliders on its own object and below it, and triggers, never stop it.
//
// Teleport by setting the transform's position: the next Move starts from there.
// During Move, components on the controller's object that implement ControllerColliderHitReceiver
// get one OnControllerColliderHit per collider the capsule ran into.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) { return (set & flag) != CollisionFlags::None; }

class CharacterController;

// What the capsule ran into during a Move.
struct ControllerColliderHit {
    Vector3 point{0, 0, 0};           // on the surface that was hit
    Vector3 normal{0, 0, 0};          // of that surface, facing the controller
    Vector3 moveDirection{0, 0, 0};   // direction of the part of the move that met the surface
    float moveLength = 0.0f;          // how far the capsule travelled in that part before the hit

    CharacterController* controller() const { return controller_.get(); }
    Collider* collider() const { return collider_.get(); }
    Rigidbody* rigidbody() const;
    Transform* transform() const;
    GameObject* gameObject() const;

private:
    friend struct physics_detail::Access;
    Ref<CharacterController> controller_;
    Ref<Collider> collider_;
};

class ControllerColliderHitReceiver {
public:
    virtual ~ControllerColliderHitReceiver() = default;
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

class CharacterController : public Collider {
public:
    CharacterController() : Collider(ColliderType::CharacterController) {}

    // Moves by `motion` (world space, metres) and returns where the capsule touched something:
    // Below (standing on ground), Sides, Above. Moves shorter than minMoveDistance do nothing and
    // return None. A non-finite motion is refused with a log line. Does nothing (None) while the
    // controller is disabled or its object inactive.
    CollisionFlags Move(const Vector3& motion);
    // Moves at `speed` (m/s, horizontal part only) for this frame's deltaTime with gravity added
    // by the controller itself; returns isGrounded().
    bool SimpleMove(const Vector3& speed);

    // Whether the last Move ended touching ground below.
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // The controller's own motion in the last Move divided by deltaTime (a carrying platform's
    // motion not included).
    Vector3 velocity() const { return velocity_; }

    Vector3 center() const { return center_; }
    void set_center(const Vector3& value);   // non-finite values are refused with a log line
    float radius() const { return radius_; }
    void set_radius(float value);            // negative is taken as positive, with a log line
    // End-to-end height (never less than twice the radius).
    float height() const { return height_; }
    void set_height(float value);            // negative is taken as positive, with a log line
    // Steepest slope, in degrees, the controller walks up (45 by default; clamped to [0, 180]).
    float slopeLimit() const { return slopeLimit_; }
    void set_slopeLimit(float degrees);
    // Highest ledge it steps onto (0.3 by default; clamped to [0, height]).
    float stepOffset() const { return stepOffset_; }
    void set_stepOffset(float value);
    // Gap kept between the capsule and surfaces (0.08 by default; clamped to [0.001, radius]).
    float skinWidth() const { return skinWidth_; }
    void set_skinWidth(float value);
    // Moves shorter than this are ignored (0.001 by default; negative values become 0).
    float minMoveDistance() const { return minMoveDistance_; }
    void set_minMoveDistance(float value);

    // Joins the world as a collider and forgets the state of earlier moves.
    void OnEnable() override;

protected:
    Bounds LocalBounds() const override;
    Vector3 LocalClosestPoint(const Vector3& localPoint) const override;

private:
    friend struct physics_detail::Access;
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    // Run-time state, not copied meaningfully by Instantiate (reset in OnEnable).
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_{0, 0, 0};
    float fallSpeed_ = 0.0f;          // SimpleMove's own gravity
    Ref<Collider> ground_;            // what the last Move stood on, for carrying
    Matrix4x4 groundPose_{1.0f};      // its local-to-world matrix at the end of that Move
};

}  // namespace engine
