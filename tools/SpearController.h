#pragma once
// The spear: an equipment tool that thrusts forward and hurts every creature inside its trigger
// volume at the thrust's furthest point, through the DamageDealer on its own object. A thrust is
// 30 steps of 0.005 s waits: 16 steps of 0.05 m out along the local z, the damage just before the
// last outward step (step 15), 14 steps back, then a snap to the rest position. The spear cannot
// be put away during a thrust, and the action button is greyed out meanwhile.
//
// The volume lists the objects that entered it and carry "Health", leaving out the player who
// holds the spear; an object whose colliders enter twice is listed (and hurt) twice, and each
// leaving takes one entry off.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "equipment/EquipmentItemFields.h"

class DamageDealer;

class SpearController : public engine::Component, public EquipmentItemFields {
public:
    static constexpr float kStep = 0.05f;         // metres moved per step
    static constexpr float kStepWait = 0.005f;    // seconds between steps
    static constexpr int kDealStep = 15;
    static constexpr int kOutwardSteps = 16;
    static constexpr int kSteps = 30;
    std::vector<engine::Ref<engine::GameObject>> damageTarget;   // what the volume holds that can be hurt
    engine::Ref<DamageDealer> dealer;
    bool isUsed = false;                                          // a thrust is running
    bool isAble = false;

    // Takes the damage dealer on its own object, starts with an empty list and posts
    // "TOOL_ABLE_USE".
    void Awake() override;
    // Usable exactly while no thrust runs.
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // IEquipmentItem.
    bool isAbleToUnequip() const override { return !isUsed; }
    EPriority Priority() const override { return EPriority::Secondary; }
    // Starts a thrust (not guarded: the button and key F already check IsAbleToUse).
    void Interact() override;

    bool IsAbleToUse() const { return isAble; }
    // Posts "TOOL_ABLE_USE" when the value changes.
    void set_IsAbleToUse(bool value);

private:
    engine::Routine Thrust();
    void Step(float distance);
};
