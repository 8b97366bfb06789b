/*
 * Runs the shark's hunt as a small state machine stepped once per frame. The swim event only sets
 * isSwim; Update turns that into an approach, and isCycleBegan keeps Place from running again
 * until Wait clears it. The bite comes from outside through Damage, whose isDamaged flag makes
 * Update leave the Attack state for Away.
 */
#include "creatures/SharkAngerController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "player/AttributeController.h"

using engine::Vector3;

namespace {
constexpr float kBehind = 8.0f;
constexpr float kBelow = 3.0f;
constexpr float kSurfaceHeight = 0.1f;

// The rotation's heading alone: the shark stays level however far above or below its prey is.
engine::Quaternion YawOnly(const engine::Quaternion& rotation) {
    return engine::Quat::Euler(0, engine::Quat::EulerAngles(rotation).y, 0);
}
}  // namespace

void SharkAngerController::Start() { Subscribe(this, GameEvents::PLAYER_SWIM, &SharkAngerController::IsSwim); }

void SharkAngerController::IsSwim(engine::Component*, const std::any& param) {
    if (const bool* swimming = std::any_cast<bool>(&param)) isSwim = *swimming;
}

void SharkAngerController::Damage() {
    // Set before the player is looked up, so the Attack state ends even when no one was hurt.
    isDamaged = true;
    engine::GameObject* prey = player.get();
    if (!prey) return;
    if (auto* attributes = prey->GetComponent<AttributeController>()) attributes->AffectAttribute("Health", -damage);
}

void SharkAngerController::Place() {
    engine::GameObject* prey = player.get();
    if (!prey) return;
    engine::Transform* p = prey->transform();
    engine::Transform* t = transform();
    // A player at (0, 0, 0) facing +z puts the shark at (0, -3, -8).
    t->set_position(p->position() - p->forward() * kBehind - engine::Vec3::up * kBelow);
    t->LookAt(p);
    t->set_rotation(YawOnly(t->rotation()));
}

void SharkAngerController::FacePlayer() {
    engine::GameObject* prey = player.get();
    if (!prey) return;
    engine::Transform* t = transform();
    t->LookAt(prey->transform());
    t->set_rotation(YawOnly(t->rotation()));
}

void SharkAngerController::Update() {
    engine::Transform* t = transform();
    const float dt = engine::Time::deltaTime();
    if (isSwim) {
        if (!isCycleBegan) {
            isCycleBegan = true;
            Place();
            state = AngerStates::Follow;
        }
        // The heading is kept level, so this is what brings the shark up: at speed 3 it climbs 1.5
        // metres per second, about two seconds from -3 to 0.1.
        if (t->position().y < kSurfaceHeight) t->Translate(engine::Vec3::up * speed * 0.5f * dt);
    } else if (isCycleBegan) {
        // Repeated each frame until Wait clears isCycleBegan, so leaving the water overrides
        // Follow and Attack alike.
        state = AngerStates::Away;
    }

    engine::GameObject* prey = player.get();
    const float toPlayer = prey ? engine::Vec3::Distance(t->position(), prey->transform()->position()) : engine::Mathf::Infinity;
    switch (state) {
        case AngerStates::Follow:
            if (SharkAngerAnimationController* a = anim.get()) a->Swim();
            FacePlayer();
            t->Translate(engine::Vec3::forward * speed * dt);
            // Measured anew because the step above moved the shark; toPlayer dates from before it.
            if (prey && engine::Vec3::Distance(t->position(), prey->transform()->position()) < attackDistance)
                state = AngerStates::Attack;
            break;
        case AngerStates::Attack:
            if (SharkAngerAnimationController* a = anim.get()) a->Attack();
            if (toPlayer > attackDistance) {
                FacePlayer();
                t->Translate(engine::Vec3::forward * speed * dt);
            }
            if (isDamaged) {
                isDamaged = false;
                state = AngerStates::Away;
            }
            break;
        case AngerStates::Away:
            if (SharkAngerAnimationController* a = anim.get()) a->Away();
            // The state stays Away meanwhile; once isCycleBegan is cleared, Update places the
            // shark afresh if the player still swims.
            Invoke("Wait", [this] { Wait(); }, delay);
            break;
        case AngerStates::Wait: break;
    }
}
