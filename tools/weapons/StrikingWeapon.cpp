/*
 * Runs an attack from a press to the "ResetAttack" message, with two separate locks. The
 * animator's "Attack" flag refuses a new press until the animation ends, while _isAttacked refuses
 * a second hit. After a hit only the second lock closes, so pressing again does nothing until
 * ResetAttack has cleared the first.
 */
#include "tools/weapons/StrikingWeapon.h"

#include "building/construction/Build.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"

void StrikingWeapon::Awake() {
    _startPos = transform()->localPosition();
    _startAngle = transform()->localEulerAngles();
    RegisterMessage("ResetAttack", [this](const std::any&) { ResetAttack(); });
}

void StrikingWeapon::Init(engine::Transform* parent) {
    _parent = parent;
    transform()->set_localPosition(_startPos);
    transform()->set_localEulerAngles(_startAngle);
    gameObject()->SetActive(true);
}

void StrikingWeapon::set_Multiple(engine::Image* image) { Multiple = image; }

void StrikingWeapon::ActionDown() {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator || animator->GetBool("Attack")) return;
    animator->SetBool("Attack", true);
    _isAttacked = false;
}

void StrikingWeapon::ResetAttack() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Attack", false);
    _isAttacked = true;
}

void StrikingWeapon::OnTriggerStay(engine::Collider* other) {
    if (_isAttacked || !other) return;
    Build* build = other->GetComponent<Build>();
    // A collider without a Build leaves the attack open, so a later contact in the same swing can
    // still land.
    if (!build) return;
    build->Damage(_damage);
    _isAttacked = true;
}
