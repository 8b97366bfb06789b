#pragma once
// What the older axe and spike share: a weapon that keeps its resting pose for when it is taken
// in hand, plays its attack through the animator flag "Attack" on a press, and while the attack
// runs damages the first Build that stays in its trigger volume, once per attack. The end of
// the attack animation sends "ResetAttack", which clears the flag and closes the attack.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "tools/weapons/IWeapon.h"

class StrikingWeapon : public engine::Component, public IWeapon {
public:
    float _damage = 25.0f;
    engine::Vector3 _startPos{0, 0, 0};
    engine::Vector3 _startAngle{0, 0, 0};
    engine::Ref<engine::Transform> _parent;
    bool _isAttacked = false;        // the current attack has landed (or none is running)
    engine::Ref<engine::Image> Multiple;

    // Remembers the local pose and answers "ResetAttack".
    void Awake() override;
    void OnTriggerStay(engine::Collider* other) override;

    // IWeapon. Action and ActionUp do nothing; it is always able.
    void Action() override {}
    // Starts an attack unless the animator's "Attack" is already set (or there is no animator).
    void ActionDown() override;
    void ActionUp() override {}
    bool IsAble() const override { return true; }
    void Init(engine::Transform* parent) override;
    void set_Multiple(engine::Image* image) override;
    engine::GameObject* WeaponObject() const override { return gameObject(); }

    // The end of the attack animation: clears "Attack" and closes the attack.
    void ResetAttack();
};
