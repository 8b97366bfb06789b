#pragma once
// The hook: the player's first tool and the way to gather what drifts by. The action throws it
// on a ballistic arc (a routine, one step per frame); when it touches the sea it hangs in the
// water and is pulled back towards the player at 6 m/s, collecting every drifting resource it
// touches on the way back (CatchUpResourses). Close to the player it docks in the hand again and
// the collected bunches go into the inventory; what does not fit is flung off and removed after
// five seconds.
//
// State: in hand (isThrow, isWater, isBack all false) -> flying (isThrow) -> in water (isWater,
// then isBack from the first return step) -> in hand again when it docks. A return also starts
// when the hook falls below a height of -1 without having touched the sea, and once begun runs
// until the hook docks; docking ends the flight however the return began, so the hook can always
// be thrown and put away again.
//
// The hook can be thrown only while in the hand, on the raft (PlayerLocation, read when it is
// taken in hand and followed after), with the player not swimming and the hook not touching an
// object tagged "ignore_save". It can be put away only when neither flying nor in the water.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "building/parts/Catenary.h"
#include "equipment/EquipmentItemFields.h"
#include "items/UI_Inventory.h"
#include "player/Unit.h"

// The launch of one throw: horizontal and vertical speed and the time to come down to the
// launch height.
struct HoockArc {
    float Vx = 0.0f;
    float Vy = 0.0f;
    float T = 0.0f;
    // The arc that covers `distance` at `firingAngle` degrees under `gravity`; all zero when the
    // distance or the gravity is not positive.
    static HoockArc For(float distance, float firingAngle, float gravity);
};

class HoockController : public engine::Component, public EquipmentItemFields, public engine::CollisionStayReceiver {
public:
    static constexpr float kBackSpeed = 6.0f;        // metres per second towards the player
    static constexpr float kReelDistance = 1.9f;     // horizontal distance where the reel sound starts
    static constexpr float kDockDistance = 1.7f;     // horizontal distance where the hook docks
    static constexpr float kLostHeight = -1.0f;      // below this the hook is pulled back at once
    static constexpr float kTargetZ = 15.0f;         // the throw aims at the point (x, 0, 15)
    static constexpr float kFlingImpulse = 5.0f;     // what did not fit is flung off with this
    static constexpr float kFlungLifetime = 5.0f;    // ... and removed after this many seconds

    engine::Ref<Catenary> cat;                 // the rope from the hand to the hook
    float firingAngle = 45.0f;                 // degrees
    float gravity = 9.8f;                      // of the flight simulation
    bool isBack = false;
    bool direction = true;                     // not used
    engine::Ref<HoockController> _projectile;  // the object that flies: the hook itself
    engine::Ref<engine::GameObject> _parent;   // "HoockThrow"; its parent holds the hook in flight
    bool isWater = false;
    bool isThrow = false;
    bool isCanThrow = true;
    engine::Ref<Unit> _player;
    engine::Ref<engine::Transform> _parentHand;
    std::vector<engine::Ref<engine::GameObject>> ListLoot;   // collected during the current return
    engine::Ref<UI_Inventory> _inventory;
    bool isAble = false;

    // The stored hook, or the first one in the scene when none is stored (then stored).
    static HoockController* Instance();

    // Finds the projectile, "HoockThrow", the player and the inventory; tags the projectile
    // "Hoock"; takes the hand as the rope's first end; reads the location; posts "TOOL_ABLE_USE".
    void Start() override;
    // The return step while in the water, coming back or below kLostHeight, then IsAbleToUse.
    void Update() override;
    void OnDestroy() override;

    // IEquipmentItem.
    bool isAbleToUnequip() const override { return !isThrow && !isWater; }
    EPriority Priority() const override { return EPriority::Secondary; }
    // Starts a throw. IsAbleToUse is not checked: the button is not pressable while the hook
    // cannot be thrown, and a throw started during another runs a second flight.
    void Interact() override;

    bool IsAbleToUse() const { return isAble; }
    // Posts "TOOL_ABLE_USE" when the value changes.
    void set_IsAbleToUse(bool value);

    // Sea contact: a trigger on layer 2 tagged "Water" during a throw puts the hook in the water
    // (turned 90 degrees about its right axis to hang there, unless already coming back).
    void OnTriggerEnter(engine::Collider* other) override { OnTriggerStay(other); }
    void OnTriggerStay(engine::Collider* other) override;
    // The sea floor ("WatterFloor") puts the hook in the water and pulls it back; an object
    // tagged "ignore_save" keeps it from being thrown while they touch.
    void OnCollisionEnter(const engine::Collision& collision) override { OnCollisionStay(collision); }
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    // One step of the return (see the header comment); docks below kDockDistance.
    void ReturnStep();

private:
    engine::Routine Throw();
    void Dock();
    // A collected object that did not fit: detached, flung up and away, removed later.
    void Release(engine::GameObject* loot);
    engine::Transform* Hook() const;
    bool PlayerSwims() const;

    static inline engine::Ref<HoockController> instance;
    bool onRaft_ = true;
    int locationToken_ = 0;
};
