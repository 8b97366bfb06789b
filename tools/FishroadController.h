#pragma once
// The fishing rod. The action plays the cast ("throw") and throws the float 1.5 seconds later;
// when the float lands in the sea a catch indicator is shown above it (FloatController,
// CatchUpIndicator). A tap on the indicator while it shows its catch state lands one fish in the
// inventory; a tap at any other moment, the float touching anything but water, or 60 seconds
// without a tap reel in empty. Reeling in plays "back" and brings the float home 1.5 seconds
// later; it runs once per cast, whatever asks for it again before the float is home.
//   ready -cast, 1.5 s-> float flying -> float in water with indicator
//   -(tap, anything but water, or 60 s)-> reeling ("back", 1.5 s) -> ready.
// The rod cannot be put away or cast again while the float is out. It can be cast only on the
// raft (PlayerLocation, read when it is taken in hand and followed after), with the player not
// swimming and the rod not touching an object tagged "ignore_save".
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "equipment/EquipmentController.h"
#include "equipment/EquipmentItemFields.h"
#include "items/UI_Inventory.h"
#include "player/controls/FirstPersonController.h"

class FishroadController : public engine::Component, public EquipmentItemFields {
public:
    static constexpr float kCastSeconds = 1.5f;   // "throw" plays this long before the float flies
    static constexpr float kReelSeconds = 1.5f;   // "back" plays this long before the float is home
    static constexpr float kReelSoundDelay = 1.0f;
    static constexpr float kFloatRise = 0.3f;     // the float leaves a little above the rod
    static constexpr int kFishId = 8;             // one raw fish per catch
    static constexpr int kFishingQuest = 8;       // a catch finishes this tutorial quest

    float _force = 7.0f;                           // launch speed of the float
    engine::Ref<engine::GameObject> _float;        // carries FloatController, a body and a collider
    engine::Ref<FirstPersonController> FPSController;   // found before the first frame when empty
    float _cathTime = 60.0f;                       // seconds a float waits before reeling in empty
    float _cathcTimer = 0.0f;
    float _minDistance = 0.0f;                     // not used
    bool _isThrowed = false;
    bool isCanThrow = true;
    engine::Vector3 _startPos{0, 0, 0}, _startAngle{0, 0, 0};
    engine::Vector3 _startFloatPos{0, 0, 0}, _startFloatAngle{0, 0, 0};
    engine::Ref<engine::Transform> _parent;
    engine::Ref<UI_Inventory> inventory;           // found before the first frame when empty
    bool isAble = false;

    // Remembers the rod's and the float's local poses; posts "TOOL_ABLE_USE".
    void Awake() override;
    // Finds the player's controls, equipment and inventory when not set; reads the location.
    void Start() override;
    // IsAbleToUse, then the wait of a float that is out.
    void Update() override;
    void OnDestroy() override;

    // IEquipmentItem.
    bool isAbleToUnequip() const override { return !_isThrowed; }
    EPriority Priority() const override { return EPriority::Secondary; }
    // The cast: "throw", then Use after kCastSeconds.
    void Interact() override;

    // Reels in, with one fish when `isCatch`; nothing while a reel-in of this cast is running.
    void Back(bool isCatch);
    // The float is home: timer reset, rod and float back in their places, indicator gone.
    void BackFloat();
    // Attaches the rod to the player's equipment and the float to the rod at their start poses;
    // the float is held (kinematic, still, no gravity) and its collider is a trigger.
    void Init(engine::Transform* parent);
    // Plays the rod's own audio source (the reel).
    void Play();
    // The throw proper: the float flies along the equipment's forward at _force.
    void Use();
    bool GetIsThrow() const { return _isThrowed; }
    void SetIsThrow(bool value) { _isThrowed = value; }
    // True while a reel-in of the current cast runs (between Back and BackFloat).
    bool IsReeling() const { return reeling_; }

    bool IsAbleToUse() const { return isAble; }
    // Posts "TOOL_ABLE_USE" when the value changes.
    void set_IsAbleToUse(bool value);

    // An object tagged "ignore_save" keeps the rod from being cast while they touch.
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void SetTrigger(const char* name);
    EquipmentController* Equipment() const;
    void DestroyIndicator();
    bool PlayerSwims() const;

    engine::Ref<EquipmentController> equipment_;
    bool reeling_ = false;
    bool onRaft_ = true;
    int locationToken_ = 0;
};
