/*
 * Drives the shark through a repeating cycle: Swim, SwimTransition, Attack, AttackTransition, Wait
 * and back to None, from which Update begins again. Timers, events and the step methods choose the
 * next state, and the switch in Update runs one step per frame. Blocks entering the trigger supply
 * target and isNear, which turn the approach into an attack. Timers are coroutines, and
 * isTimerWork tells the steps whether one is pending.
 */
#include "creatures/SharkController.h"

#include <algorithm>

#include "building/IBlock.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"

using engine::Vector3;

namespace {
// The tutorial holds each phase for as long as it needs; it moves the shark on itself.
constexpr float kTutorialPhaseSeconds = 1000.0f;
constexpr float kLeaveSeconds = 5.0f;
// The height of the water line the shark swims at, its dorsal fin showing.
constexpr float kSwimHeight = 0.2f;
// How far under its start point the shark waits hidden.
constexpr float kHiddenDepth = 3.0f;
}  // namespace

void SharkController::Start() {
    building = engine::FindObjectOfType<BuildingController>();
    if (!atribbute) atribbute = GetComponent<AttributeController>();
    if (AttributeController* a = atribbute.get()) a->Subscribe("Health", OnAttributeChange(this, &SharkController::health), false);
    Subscribe(this, EventNames::OnBlockConstruct, &SharkController::UpdatePoints);
    // Needed before the placement below, which uses centerPoint.
    UpdatePoints();

    state = SharkState::None;
    transform()->set_position({centerPoint.x, kSwimHeight, centerPoint.z + distance});
    // AwayTransition brings the shark back to this pose, 3 metres lower.
    positionBackup = transform()->position();
    rotationBackup = transform()->rotation();

    Subscribe(this, GameEvents::PLAYER_SWIM, &SharkController::IsSwim);
}

void SharkController::UpdatePoints(engine::Component*, const std::any&) { UpdatePoints(); }

void SharkController::UpdatePoints() {
    if (BuildingController* raft = building.get()) {
        centerPoint = raft->Center();
        const Vector3 size = raft->Size();
        radius = std::max(size.x, size.y) / 2;
    }
    pointWalkTo = transform()->position();
}

void SharkController::UpdateTimes() {
    swimTime = IsTutorial ? kTutorialPhaseSeconds : engine::Random::Range(changeStateTimeMin, changeStateTimeMax);
    attackTime = IsTutorial ? kTutorialPhaseSeconds : 10.0f;
}

void SharkController::SetState(SharkState next) {
    StopTimers();
    state = next;
}

void SharkController::EndTutorial() {
    IsTutorial = false;
    isTimerWork = false;
    isAttackBegan = false;
}

void SharkController::Damage() {
    engine::GameObject* bitten = target.get();
    if (!bitten) return;
    if (auto* attributes = bitten->GetComponent<AttributeController>()) attributes->AffectAttribute("Health", -damage);
}

// Any change counts, a gain as well as a loss, since the value is not looked at; outside Attack it
// is ignored.
void SharkController::health(const std::string&, float) {
    if (state == SharkState::Attack) isDamaged = true;
}

void SharkController::IsSwim(engine::Component*, const std::any& param) {
    const bool* swimming = std::any_cast<bool>(&param);
    if (!swimming) return;
    // Leaving the water keeps isSwim true for `delay` seconds more, so the check below passes and
    // the shark breaks off then too.
    if (*swimming) isSwim = true;
    else Invoke("SetSwim", [this] { SetSwim(); }, delay);
    if (!isSwim) return;
    StopTimers();
    isTimerWork = false;
    state = SharkState::AttackTransition;
}

void SharkController::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    if (!object || !object->GetComponent<IBlock>()) return;
    // There is no state check: a block touched while turning towards the raft starts the attack at
    // the next step, and a later block replaces an earlier one.
    isNear = true;
    target = object;
}

void SharkController::Update() {
    if (engine::Application::developerMode() && engine::Input::GetKeyDown(engine::KeyCode::G)) {
        state = SharkState::AttackTransition;
    } else if (state == SharkState::None && !isSwim) {
        UpdateTimes();
        StopTimers();
        isTimerWork = false;
        state = SharkState::Swim;
        StartTimer(swimTime, SharkState::SwimTransition);
    }

    if (isDamaged && state == SharkState::Attack) {
        isDamaged = false;
        // Losing the target makes AttackStep, run further down in this same frame, switch to
        // AttackTransition.
        target = nullptr;
        Post(this, GameEvents::CREATURE_SCARED);
    } else {
        // A hit left over from an earlier phase is dropped so that it cannot cut the next attack
        // short.
        isDamaged = false;
    }

    switch (state) {
        case SharkState::Swim: SwimStep(); break;
        case SharkState::SwimTransition: SwimTransitionStep(); break;
        case SharkState::Attack: AttackStep(); break;
        case SharkState::AttackTransition: AttackTransitionStep(); break;
        case SharkState::Wait: WaitStep(); break;
        case SharkState::None: break;
    }
}

void SharkController::MoveForward(float dt) {
    engine::Transform* t = transform();
    t->Translate(engine::Vec3::forward * speed * dt);
    // After the wait the shark starts at -2.8 and climbs at half its speed, 1 metre per second by
    // default, so it needs about 3 seconds to the water line.
    if (t->position().y < kSwimHeight) t->Translate(engine::Vec3::up * speed * 0.5f * dt);
}

void SharkController::SwimStep() {
    if (SharkAnimationController* a = anim.get()) a->Swim();
    const float dt = engine::Time::deltaTime();
    MoveForward(dt);
    // Turning by the angle just travelled around the origin keeps the shark on its circle.
    engine::Transform* t = transform();
    const Vector3 position = t->position();
    const Vector3 before = position - t->forward() * speed * dt;
    // At 12 metres from the origin, a step of 0.04 metres along the circle turns it by about 0.19
    // degrees.
    t->Rotate(engine::Vec3::up, engine::Vec3::Angle(before, position), engine::Space::World);
}

void SharkController::SwimTransitionStep() {
    const float dt = engine::Time::deltaTime();
    if (target) {
        if (isNear) state = SharkState::Attack;
        else MoveForward(dt);
        return;
    }
    if (SharkAnimationController* a = anim.get()) a->Swim();
    BuildingController* raft = building.get();
    if (!raft) return;
    engine::Transform* t = transform();
    const Vector3 toRaft = raft->transform()->position() - t->position();
    // The blend closes a share of the remaining angle: speed 2 and a 0.02 second frame give 4
    // percent, so the turn slows towards the end and one degree counts as facing the raft.
    if (engine::Vec3::Angle(t->forward(), toRaft) > 1.0f)
        t->set_rotation(engine::Quat::Slerp(t->rotation(), engine::Quat::LookRotation(toRaft), speed * dt));
    else
        target = raft->gameObject();
}

void SharkController::AttackStep() {
    if (SharkAnimationController* a = anim.get()) a->Attack();
    if (!target) {
        StopTimers();
        isTimerWork = false;
        isDamageDealing = false;
        state = SharkState::AttackTransition;
        return;
    }
    // A timer found running here is replaced once by a fresh one of attackTime; isAttackBegan
    // prevents further restarts until AwayTransition resets it.
    if (!isAttackBegan && isTimerWork) {
        isAttackBegan = true;
        StopTimers();
        isTimerWork = false;
    }
    if (!isTimerWork) StartTimer(attackTime, SharkState::AttackTransition);
}

void SharkController::AttackTransitionStep() {
    if (SharkAnimationController* a = anim.get()) a->Away();
    // Cleared on every frame of this phase, so blocks brushed while swimming off are forgotten.
    target = nullptr;
    isNear = false;
    // None without the `none` flag makes the timer leave the state alone: AwayTransition has set
    // Wait by then.
    if (!isTimerWork) StartTimer(kLeaveSeconds, SharkState::None, false, [this] { AwayTransition(); });
}

void SharkController::WaitStep() {
    // The running timer makes the rest happen once per wait.
    if (isTimerWork) return;
    if (engine::Transform* body = transform()->GetChild(0)) body->gameObject()->SetActive(false);
    // Passing true makes the timer really set None, which lets Update begin the next cycle.
    StartTimer(delay, SharkState::None, true);
    Invoke("SetActived", [this] { SetActived(); }, delay - 1.0f);
}

void SharkController::AwayTransition() {
    transform()->set_position(positionBackup - engine::Vec3::up * kHiddenDepth);
    transform()->set_rotation(rotationBackup);
    state = SharkState::Wait;
    isAttackBegan = false;
}

void SharkController::SetActived() {
    if (engine::Transform* body = transform()->GetChild(0)) body->gameObject()->SetActive(true);
}

engine::Routine SharkController::ChangeStateTimer(float time, SharkState next, bool none, std::function<void()> after) {
    isTimerWork = true;
    co_await engine::Wait(time);
    if (after) after();
    if (none || next != SharkState::None) state = next;
    isTimerWork = false;
}

void SharkController::StartTimer(float time, SharkState next, bool none, std::function<void()> after) {
    StartCoroutine(ChangeStateTimer(time, next, none, std::move(after)));
}

// A stopped routine never reaches the line that clears isTimerWork, so a caller that wants a new
// timer started clears it itself.
void SharkController::StopTimers() { StopAllCoroutines(); }
