/*
 * Lowers the "Health" attribute of one target or a list, passing over null targets, ignored ones
 * and those without an AttributeController.
 */
#include "tools/DamageDealer.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "player/AttributeController.h"

float DamageDealer::Damage() const { return engine::Random::Range(damageMin, damageMax); }

void DamageDealer::Deal(const std::vector<engine::Ref<engine::GameObject>>& targets) {
    // Hurting a target may make it react at once; walk a copy so the list may change meanwhile.
    const std::vector<engine::Ref<engine::GameObject>> copy = targets;
    for (const auto& target : copy) Deal(target.get());
}

bool DamageDealer::IsIgnored(const engine::GameObject* target) const {
    for (const auto& entry : IgnoreWithComponent) {
        const engine::Component* example = entry.get();
        if (!example) continue;
        // Compares exact runtime types: a component derived from the example's class does not
        // match, so its owner is still hurt.
        for (const auto& component : target->components())
            if (typeid(*component) == typeid(*example)) return true;
    }
    return false;
}

void DamageDealer::Deal(engine::GameObject* target) {
    if (!target || IsIgnored(target)) return;
    auto* attributes = target->GetComponent<AttributeController>();
    if (!attributes) return;
    // Damage is rolled anew for each target, so one list can lose different amounts; a roll of 5
    // is applied as -5.
    attributes->AffectAttribute("Health", -Damage());
}

void DamageDealer::OnDestroy() { StopAllCoroutines(); }
