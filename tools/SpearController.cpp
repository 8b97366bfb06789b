/*
 * Keeps a list of hurtable objects from trigger events and runs each thrust as a coroutine that
 * moves the spear and hands that list to the damage dealer once. Interact starts the coroutine,
 * which holds isUsed while it runs. Update turns that flag into the usable state and so announces
 * both the start and the end of a thrust.
 */
#include "tools/SpearController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "player/AttributeController.h"
#include "tools/DamageDealer.h"

void SpearController::Awake() {
    dealer = GetComponent<DamageDealer>();
    damageTarget.clear();
    // Posted directly because the setter stays silent while the value is unchanged, so the
    // starting state would go unannounced.
    Post(this, GameEvents::TOOL_ABLE_USE, isAble);
}

void SpearController::set_IsAbleToUse(bool value) {
    if (value == isAble) return;
    isAble = value;
    Post(this, GameEvents::TOOL_ABLE_USE, value);
}

void SpearController::Update() { set_IsAbleToUse(!isUsed); }

void SpearController::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    if (!object) return;
    const auto* attributes = object->GetComponent<AttributeController>();
    if (!attributes || !attributes->Contains("Health")) return;
    // The player carrying the spear holds it in their own hierarchy.
    if (transform()->IsChildOf(object->transform())) return;
    damageTarget.emplace_back(object);
}

void SpearController::OnTriggerExit(engine::Collider* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    if (!object) return;
    // Needs no "Health" check: an object that was never listed is simply not found.
    auto it = std::find_if(damageTarget.begin(), damageTarget.end(),
                           [&](const engine::Ref<engine::GameObject>& t) { return t.get() == object; });
    if (it != damageTarget.end()) damageTarget.erase(it);
}

void SpearController::Interact() { StartCoroutine(Thrust()); }

void SpearController::Step(float distance) {
    engine::Vector3 p = transform()->localPosition();
    p.z += distance;
    transform()->set_localPosition(p);
}

engine::Routine SpearController::Thrust() {
    isUsed = true;
    int i = 0;
    Step(kStep);
    for (;;) {
        co_await engine::Wait(kStepWait);
        ++i;
        if (i >= kSteps) {
            // 16 steps out reach 0.80 m and 14 back leave 0.10 m; this closes the gap and drops
            // any rounding error.
            transform()->set_localPosition({0, 0, 0});
            isUsed = false;
            co_return;
        }
        // The spear is 0.75 m out here, and only what is listed at this moment is hurt.
        if (i == kDealStep)
            if (DamageDealer* d = dealer.get()) d->Deal(damageTarget);
        Step(i < kOutwardSteps ? kStep : -kStep);
    }
}
