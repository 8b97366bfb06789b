/*
 * Moves a float between two states, held on the rod and flying free. Awake stores the start poses,
 * ActionDown releases the float, and Update times the wait, calls Init to put everything back and
 * then hands out the catch. Init relies on the poses from Awake, and _isThrowed decides whether
 * ActionDown or Update may act.
 */
#include "tools/FishRoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tools/ToolLinks.h"

using namespace engine;

void FishRoad::Awake() {
    _startPos = transform()->localPosition();
    _startAngle = transform()->localEulerAngles();
    if (GameObject* f = _float.get()) {
        _startFloatPos = f->transform()->localPosition();
        _startFloatAngle = f->transform()->localEulerAngles();
    }
}

void FishRoad::Init(Transform* parent) {
    _parent = parent;
    transform()->SetParent(parent, WorldPose::Keep);
    // Keeping the world pose recalculates the local one, so the start pose is written after the
    // change of parent.
    transform()->set_localPosition(_startPos);
    transform()->set_localEulerAngles(_startAngle);
    GameObject* f = _float.get();
    if (f) {
        f->transform()->SetParent(transform(), WorldPose::Keep);
        f->transform()->set_localPosition(_startFloatPos);
        f->transform()->set_localEulerAngles(_startFloatAngle);
    }
    gameObject()->SetActive(true);
    _isThrowed = false;
    if (!f) return;
    if (auto* body = f->GetComponent<Rigidbody>()) {
        body->set_velocity({0, 0, 0});
        body->set_isKinematic(true);
    }
    if (auto* collider = f->GetComponent<Collider>()) collider->set_isTrigger(true);
}

void FishRoad::ActionDown() {
    GameObject* f = _float.get();
    if (_isThrowed || !f) return;
    Transform* t = f->transform();
    t->SetParent(nullptr, WorldPose::Keep);
    t->set_position(t->position() + Vector3{0, 0.3f, 0});
    t->set_eulerAngles({0, 0, 0});
    if (auto* body = f->GetComponent<Rigidbody>()) {
        // A kinematic body is not driven by its velocity, so it is released before the launch
        // speed is set.
        body->set_isKinematic(false);
        body->set_velocity(t->forward() * _force);
    }
    if (auto* collider = f->GetComponent<Collider>()) collider->set_isTrigger(false);
    _isThrowed = true;
}

void FishRoad::Update() {
    if (!_isThrowed) return;
    // With _cathTime 5 and frames of 0.25 seconds, twenty frames fill the timer and the
    // twenty-first brings the float back.
    if (_cathTime > _cathcTimer) {
        _cathcTimer += Time::deltaTime();
        return;
    }
    _cathcTimer = 0.0f;
    Init(_parent.get());
    Transform* holder = transform()->parent();
    // The parent read above is level one and the loop climbs two more; a shorter hierarchy ends in
    // null and gives no item.
    for (int up = 1; up < 3 && holder; ++up) holder = holder->parent();
    if (holder && ToolLinks::addToBag) ToolLinks::addToBag(holder->gameObject(), kCatchItem);
    _isThrowed = false;
}
