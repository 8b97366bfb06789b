#pragma once
// The older hammer: it is only held. It keeps its resting pose for when it is taken in hand, and
// its actions do nothing.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "tools/weapons/IWeapon.h"

class Hammer : public engine::Component, public IWeapon {
public:
    engine::Vector3 _startPos{0, 0, 0};
    engine::Vector3 _startAngle{0, 0, 0};
    engine::Ref<engine::Image> Multiple;

    // Remembers the local pose.
    void Awake() override;

    void Action() override {}
    void ActionDown() override {}
    void ActionUp() override {}
    bool IsAble() const override { return true; }
    // Restores the local pose and shows the hammer.
    void Init(engine::Transform* parent) override;
    void set_Multiple(engine::Image* image) override { Multiple = image; }
    engine::GameObject* WeaponObject() const override { return gameObject(); }
};
