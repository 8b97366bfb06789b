/*
 * Steers a shark through one shared end point, the transform of an object made in Awake.
 * RandomPointGenerator puts that point at a random spot and ends an attack, FollowPlayer puts it
 * level with the shark at the player's x and z, and AttackPlayer marks the shark as attacking and
 * deals timed bites. None of these moves the shark: MoveToTarget does that, one frame's worth per
 * call.
 */
#include "creatures/SharkMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "player/Unit.h"

using engine::Vector3;

namespace {
constexpr float kRoamHalfExtent = 20.0f;
constexpr float kArrived = 1e-3f;

// `current` turned towards `target` by at most `maxRadians`, keeping its length.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians) {
    const float length = engine::Vec3::Magnitude(current);
    // A vector this short has no usable direction, so the heading stays as it is, for instance
    // when the shark stands on its end point.
    if (length < 1e-6f || engine::Vec3::Magnitude(target) < 1e-6f) return current;
    const float angle = engine::Vec3::Angle(current, target) * engine::Mathf::Deg2Rad;
    if (angle <= maxRadians) return engine::Vec3::Normalized(target) * length;
    // Slerp takes a fraction of the whole angle: with 1 radian to turn and 0.1 allowed it goes a
    // tenth of the way.
    return engine::Vec3::Slerp(current / length, engine::Vec3::Normalized(target), maxRadians / angle) * length;
}
}  // namespace

void SharkMovement::Awake() {
    Instance = this;
    _endPoint = engine::GameObject::Create("ep")->transform();
    // A capsule 2 high gives 2 / 2 + 0.5 = 1.5; without a capsule the field keeps its default.
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) _sharkLenght = capsule->height() / 2 + 0.5f;
    _animationShark = GetComponent<SharkAnimationController>();
}

void SharkMovement::Start() { RandomPointGenerator(); }

void SharkMovement::RandomPointGenerator() {
    if (engine::Transform* end = _endPoint.get())
        end->set_position({engine::Random::Range(-kRoamHalfExtent, kRoamHalfExtent), transform()->position().y,
                           engine::Random::Range(-kRoamHalfExtent, kRoamHalfExtent)});
    _isAttack = false;
}

void SharkMovement::FollowPlayer(engine::GameObject* player) {
    _player = player;
    engine::Transform* end = _endPoint.get();
    if (!player || !end) return;
    const Vector3 at = player->transform()->position();
    end->set_position({at.x, transform()->position().y, at.z});
}

void SharkMovement::AttackPlayer(engine::GameObject* player) {
    _isAttack = true;
    if (!player) return;
    const float reach = _sharkLenght + AttackRangeError;
    // Measured in three dimensions, unlike the flattened end point, so a difference in depth
    // counts too.
    if (engine::Vec3::Distance(transform()->position(), player->transform()->position()) > reach) {
        if (SharkAnimationController* a = _animationShark.get()) a->Swim();
        return;
    }
    if (SharkAnimationController* a = _animationShark.get()) a->Attack();
    const float now = engine::Time::time();
    if (now < _nextBiteTime) return;
    Unit* unit = player->GetComponent<Unit>();
    if (!unit) unit = player->GetComponentInParent<Unit>();
    if (!unit) return;
    unit->Damage("Health", _damage);
    // Set only once damage was sent, so a player without a Unit uses up no interval.
    _nextBiteTime = now + BiteInterval;
}

void SharkMovement::MoveToTarget() {
    engine::Transform* end = _endPoint.get();
    if (!end) return;
    engine::Transform* t = transform();
    _step = _speed * engine::Time::deltaTime();
    _targetDir = end->position() - t->position();
    _newDir = RotateTowards(t->forward(), _targetDir, _step);
    t->set_rotation(engine::Quat::LookRotation(_newDir));
    const float left = engine::Vec3::Distance(t->position(), end->position());
    if (_isAttack) {
        // The stop lies AttackRangeError inside the bite's reach, so a shark halted at the
        // player's own height can still bite.
        if (left > _sharkLenght) t->set_position(engine::Vec3::MoveTowards(t->position(), end->position(), _step));
        return;
    }
    t->set_position(engine::Vec3::MoveTowards(t->position(), end->position(), _step));
    if (engine::Vec3::Distance(t->position(), end->position()) < kArrived) RandomPointGenerator();
}
