/*
 * Drives a thrown hook as a small state machine in which input and water contact change
 * _currentState. Action charges the force in Idle and does the pulling in Droped and Getting,
 * ActionUp launches, and Hold freezes the body whenever physics must stop moving it. Awake has to
 * run before Init or Action, since both use the start pose it stores.
 */
#include "tools/Hoock.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/audio/AudioService.h"

using namespace engine;

void Hoock::Awake() {
    _startPosition = transform()->localPosition();
    _startRotation = transform()->localEulerAngles();
    _gettingRotation = _startRotation + Vector3{0, 0, -90.0f};
    _currentForce = _minForce;
    _minDistance = 4.0f;
}

// While the body is kinematic, Action can move the transform by itself without gravity or leftover
// speed interfering.
void Hoock::Hold() {
    if (auto* body = GetComponent<Rigidbody>()) {
        body->set_velocity({0, 0, 0});
        body->set_isKinematic(true);
    }
}

void Hoock::Init(Transform* parent) {
    _parent = parent;
    transform()->SetParent(parent, WorldPose::Keep);
    transform()->set_localPosition(_startPosition);
    transform()->set_localEulerAngles(_startRotation);
    gameObject()->SetActive(true);
    Hold();
}

void Hoock::Action() {
    const float dt = Time::deltaTime();
    if (_currentState == HoockState::Idle) {
        if (!_canThrow) return;
        // With the default values a full charge from 1 to 40 takes 39 / 12 = 3.25 seconds; longer
        // holding adds nothing.
        _currentForce = std::min(_maxForce, _currentForce + _forcePerSec * dt);
        if (Image* image = _multiple.get()) {
            image->gameObject()->SetActive(true);
            // With the default limits a force of 20.5 gives 19.5 / 39, a half-filled image.
            image->set_fillAmount((_currentForce - 1.0f) / (_maxForce - _minForce));
        }
        transform()->SetParent(nullptr, WorldPose::Keep);
        return;
    }
    if (_currentState != HoockState::Droped && _currentState != HoockState::Getting) return;
    transform()->set_localEulerAngles(_gettingRotation);
    const Vector3 base = _parent ? _parent->position() : Vector3{0, 0, 0};
    const Vector3 here = transform()->position();
    // The hook's own height is used for y, so the pull runs level.
    const Vector3 target{_startPosition.x + base.x, here.y, _startPosition.z + base.z};
    transform()->set_position(Vec3::MoveTowards(here, target, _speed * dt));
    if (Vec3::Distance(transform()->localPosition(), _startPosition) <= _minDistance) {
        _currentState = HoockState::Idle;
        Init(_parent.get());
        // The control is still held when the hook docks, because Action is what pulls it in.
        // Without this flag holding on would charge again, and letting go would throw the hook at
        // once.
        _canThrow = false;
        _currentForce = _minForce;
    }
}

void Hoock::ActionDown() {
    if (_currentState != HoockState::Throwed) return;
    Hold();
    _currentState = HoockState::Getting;
}

// A release means a different thing in each state: it stops a flying hook, re-arms or throws an
// idle one, and does nothing in Droped or Getting.
void Hoock::ActionUp() {
    if (_currentState == HoockState::Throwed) {
        Hold();
        _currentState = HoockState::Getting;
        return;
    }
    if (_currentState != HoockState::Idle) return;
    if (!_canThrow) {
        _canThrow = true;   // the first release after a return re-arms the throw
        return;
    }
    if (auto* body = GetComponent<Rigidbody>()) {
        body->set_isKinematic(false);
        body->set_velocity(transform()->right() * _currentForce);
    }
    if (AudioService* audio = AudioService::GetInstance())
        audio->PlaySound(true, "hoockthrow", false, _sound, transform()->position());
    if (Image* image = _multiple.get()) image->gameObject()->SetActive(false);
    _currentState = HoockState::Throwed;
}

// The state is not checked, so a hook being pulled through water goes from Getting back to Droped.
// Action treats the two alike, so the pull is not interrupted.
void Hoock::OnTriggerStay(Collider* other) {
    if (!other || !other->CompareTag("Water")) return;
    transform()->set_rotation(Quat::Euler(_gettingRotation));
    Hold();
    _currentState = HoockState::Droped;
}
