#pragma once
// Takes a random amount of health from what a weapon reaches. Each target loses a fresh uniform
// value in [damageMin, damageMax] from its "Health" attribute. Targets that carry a component of
// the same type as any entry of IgnoreWithComponent are spared, so a designer can keep a weapon
// from ever hurting, say, the player: the entries are examples of the types to spare.
#include <vector>

#include "engine/core/Component.h"

class DamageDealer : public engine::Component {
public:
    std::vector<engine::Ref<engine::Component>> IgnoreWithComponent;   // empty entries spare nothing
    float damageMin = 0.0f;
    float damageMax = 0.0f;

    // A fresh uniform value in [damageMin, damageMax] from the world's generator.
    float Damage() const;
    // Deal(target) for each entry, in order (an entry may appear twice and is hurt twice).
    void Deal(const std::vector<engine::Ref<engine::GameObject>>& targets);
    // Skips a missing target, a spared one and one without an attribute controller; otherwise
    // changes its "Health" by -Damage() (a controller without "Health" refuses with a log line).
    void Deal(engine::GameObject* target);
    // Whether `target` carries a component of a type listed in IgnoreWithComponent.
    bool IsIgnored(const engine::GameObject* target) const;

    void OnDestroy() override;
};
