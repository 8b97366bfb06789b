#pragma once
// The raft shark. It circles the raft for a while, turns towards it, swims straight at it until a
// raft block comes into its trigger volume, bites that block (the bites come from the attack
// animation's bite frames, through SharkAnimationController::Damage) for `attackTime` seconds,
// swims off for 5 seconds, and waits hidden under its start point for `delay` seconds before
// the next cycle. Hurting it while it bites posts "CREATURE_SCARED" and sends it off at once; it
// breaks off whenever the player goes into or out of the water, and starts no new cycle while
// the player swims (nor for `delay` seconds after).
//
// Every change of state goes through one state timer at a time: a routine on the shark that waits,
// then sets the next state. Whether such a timer runs is `isTimerWork`, which all raft sharks
// share, so a timer running in one shark holds back the start of a timer in every other (the
// game has one raft shark).
#include <any>
#include <functional>

#include "building/BuildingController.h"
#include "creatures/SharkAnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "player/AttributeController.h"

class SharkController : public engine::Component {
public:
    enum class SharkState : int { Swim = 0, SwimTransition = 1, Attack = 2, AttackTransition = 3, None = -1, Wait = 5 };

    // Designer settings.
    engine::Ref<SharkAnimationController> anim;
    float speed = 2.0f;                 // metres per second; also the turning rate while approaching
    float damage = 10.0f;               // health a bitten block loses per bite
    float distance = 12.0f;             // start offset from the raft centre along world z
    float attackDistance = 1.0f;        // not used by the raft shark
    float changeStateTimeMin = 20.0f;   // range of the circling time, seconds
    float changeStateTimeMax = 40.0f;
    float delay = 10.0f;                // seconds hidden after an attack; seconds after leaving the
                                        // water until the player counts as out of it
    int mask = 0;                       // not used
    bool IsTutorial = false;            // every phase lasts 1000 seconds
    float attackTime = 10.0f;           // length of the bite phase
    float swimTime = 0.0f;              // length of the circling phase, drawn anew each cycle

    engine::Ref<BuildingController> building;   // the raft
    engine::Ref<engine::GameObject> target;     // the bitten block, or the raft while approaching
    SharkState state = SharkState::None;
    engine::Vector3 centerPoint{0, 0, 0};
    engine::Vector3 pointWalkTo{0, 0, 0};
    float radius = 0.0f;
    bool isNear = false;                        // a raft block came into the trigger volume
    engine::Ref<AttributeController> atribbute; // the shark's own attributes
    bool isDamaged = false;                     // its health changed during a bite
    static inline bool isDamageDealing = false; // shared; cleared when the bitten block is lost
    static inline bool isTimerWork = false;     // shared; a state timer is running
    engine::Vector3 positionBackup{0, 0, 0};
    engine::Quaternion rotationBackup{1, 0, 0, 0};
    bool isAttackBegan = false;                 // the bite timer was restarted for this attack
    bool isSwim = false;                        // the player is swimming

    // Finds the raft (the first BuildingController), listens to its own "Health", to
    // "TOOLEVENT-CONSTRUCT" and to "PLAYER_SWIM", and puts itself at its start point 0.2 above the
    // water, `distance` along world z from the raft centre, keeping its rotation.
    void Start() override;
    void Update() override;
    // A raft block entering the trigger volume becomes the bitten block.
    void OnTriggerEnter(engine::Collider* other) override;

    // Stops the state timer (every routine of the shark) and sets the state. For the tutorial.
    void SetState(SharkState next);
    // Tutorial mode, with its long phases in force at once: the quest that calls it sets the
    // state straight away, and a bite phase timed before would end after ten seconds.
    void BeganTutorial() {
        IsTutorial = true;
        UpdateTimes();
    }
    void EndTutorial();
    // The bite: the bitten block's "Health" goes down by `damage`. Nothing for a block without
    // attributes or when no block is bitten.
    void Damage();

    // "TOOLEVENT-CONSTRUCT": the raft's centre and size are read again.
    void UpdatePoints(engine::Component* sender, const std::any& param);
    void UpdatePoints();
    // Circling time and bite time for the next cycle.
    void UpdateTimes();
    // "PLAYER_SWIM" with a bool.
    void IsSwim(engine::Component* sender, const std::any& param);
    // Listener on its own "Health".
    void health(const std::string& attributeName, float currentValue);

private:
    // Sets isTimerWork, waits `time`, calls `after`, sets `next` when `none` or `next` is not
    // None, clears isTimerWork.
    engine::Routine ChangeStateTimer(float time, SharkState next, bool none = false, std::function<void()> after = {});
    void StartTimer(float time, SharkState next, bool none = false, std::function<void()> after = {});
    void StopTimers();
    void SwimStep();
    void SwimTransitionStep();
    void AttackStep();
    void AttackTransitionStep();
    void WaitStep();
    void MoveForward(float dt);
    void AwayTransition();
    void SetActived();
    void SetSwim() { isSwim = false; }
};
