/*
 * Runs a fishing cast from the throw to the float's return, with delayed calls for the steps that
 * wait on an animation. Interact leads to Use, which frees the float; after that Update's timeout
 * or a call from outside reaches Back, and Back schedules BackFloat, which restores the held state
 * through Init. In this cycle _isThrowed is set from Use until BackFloat and reeling_ from Back
 * until BackFloat. Init relies on the poses stored by Awake.
 */
#include "tools/FishroadController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "equipment/EquipmentController.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsBunch.h"
#include "persistence/PlayerLocation.h"
#include "player/controls/FirstPersonController.h"
#include "tools/FloatController.h"
#include "tools/ToolLinks.h"

using namespace engine;

void FishroadController::Awake() {
    _startPos = transform()->localPosition();
    _startAngle = transform()->localEulerAngles();
    if (GameObject* f = _float.get()) {
        _startFloatPos = f->transform()->localPosition();
        _startFloatAngle = f->transform()->localEulerAngles();
    }
    // Listeners get the starting value here, because set_IsAbleToUse posts only on a change and
    // stays silent while the value remains as it began.
    Post(this, GameEvents::TOOL_ABLE_USE, isAble);
}

void FishroadController::Start() {
    if (!FPSController) FPSController = FindObjectOfType<FirstPersonController>();
    if (!inventory) inventory = FindObjectOfType<UI_Inventory>();
    // Where the player is matters every frame; the record is asked once, changes are heard.
    onRaft_ = PlayerLocation::OnRaft();
    locationToken_ = PlayerLocation::Subscribe([this](int location) { onRaft_ = location == PlayerLocation::Raft; });
}

void FishroadController::OnDestroy() {
    // The subscribed callback captures this, so it must not outlive the component.
    PlayerLocation::Unsubscribe(locationToken_);
    locationToken_ = 0;
}

// Tries the rod's direct parent first, then the whole scene. A hit is kept in equipment_, while a
// miss is searched for again on the next call.
EquipmentController* FishroadController::Equipment() const {
    if (equipment_) return equipment_.get();
    auto* self = const_cast<FishroadController*>(this);
    if (Transform* p = transform()->parent()) self->equipment_ = p->GetComponent<EquipmentController>();
    if (!equipment_) self->equipment_ = FindObjectOfType<EquipmentController>();
    return equipment_.get();
}

bool FishroadController::PlayerSwims() const {
    FirstPersonController* controls = FPSController.get();
    return controls && controls->IsSwim();
}

void FishroadController::set_IsAbleToUse(bool value) {
    if (value == isAble) return;
    isAble = value;
    Post(this, GameEvents::TOOL_ABLE_USE, value);
}

void FishroadController::Update() {
    // Evaluated before the early return, so that the change to unusable is still posted while the
    // float is out.
    set_IsAbleToUse(isCanThrow && !_isThrowed && !PlayerSwims() && onRaft_);
    if (!_isThrowed) return;
    if (_cathTime > _cathcTimer) {
        _cathcTimer += Time::deltaTime();
        return;
    }
    // After a timeout _isThrowed stays true until BackFloat, so this line is reached on each frame
    // of the reel-in; reeling_ turns the repeats away.
    Back(false);
}

// The Animator is optional: without one the cast and the reel-in still run on their timers.
void FishroadController::SetTrigger(const char* name) {
    if (auto* animator = GetComponent<Animator>()) animator->SetTrigger(name);
}

void FishroadController::Interact() {
    SetTrigger("throw");
    Invoke("Use", [this] { Use(); }, kCastSeconds);
}

void FishroadController::Use() {
    GameObject* f = _float.get();
    if (!f) return;
    // The float leaves the rod's hierarchy first, otherwise the rod's movement would carry it
    // along in flight.
    f->transform()->SetParent(nullptr, WorldPose::Keep);
    f->transform()->set_position(f->transform()->position() + Vector3{0, kFloatRise, 0});
    if (auto* body = f->GetComponent<Rigidbody>()) {
        body->set_isKinematic(false);
        EquipmentController* equipment = Equipment();
        const Vector3 forward = equipment ? equipment->transform()->forward() : transform()->forward();
        body->set_velocity(forward * _force);
        // Init and the landing in water both switch gravity off, so each throw has to switch it on
        // again.
        body->set_useGravity(true);
    }
    if (auto* collider = f->GetComponent<Collider>()) collider->set_isTrigger(false);
    _isThrowed = true;
}

void FishroadController::DestroyIndicator() {
    GameObject* f = _float.get();
    auto* floater = f ? f->GetComponent<FloatController>() : nullptr;
    if (!floater) return;
    if (GameObject* indicator = floater->GetCatchCanvas()) Destroy(indicator);
    floater->catchCanvasObject = nullptr;
}

void FishroadController::Back(bool isCatch) {
    // One reel-in per cast: the timeout, a tap and the float's contacts may all ask again
    // before the float is home, and each would play the reel and reset the rod once more.
    if (reeling_) return;
    reeling_ = true;
    // The sound starts 1.0 second in, half a second before BackFloat runs at 1.5 seconds.
    Invoke("Play", [this] { Play(); }, kReelSoundDelay);
    if (isCatch) {
        // PickupBunch takes a scene object, so the fish is wrapped in a temporary one that carries
        // the bunch.
        GameObject* catchObject = GameObject::Create("Catch");
        auto* bunch = catchObject->AddComponent<UI_ItemsBunch>();
        bunch->AddBunch({ItemBunch(kFishId, 1, 1)});
        if (UI_Inventory* inv = inventory.get()) inv->PickupBunch(catchObject);
        // A fish that found no room is not left floating in the scene as an invisible bunch.
        if (!catchObject->isBeingDestroyed()) Destroy(catchObject);
        // The quest check does not depend on the pickup: it runs even when the inventory is full
        // or was not found.
        if (ToolLinks::passTaskCheck) ToolLinks::passTaskCheck(kFishingQuest, kFishingQuest);
    }
    DestroyIndicator();
    SetTrigger("back");
    Invoke("BackFloat", [this] { BackFloat(); }, kReelSeconds);
}

// FloatController also calls this directly when the float touches something while not thrown, so
// it must work without a preceding Back.
void FishroadController::BackFloat() {
    _cathcTimer = 0.0f;
    Init(_parent.get());
    _isThrowed = false;
    // While isEnterWater is set the float ignores triggers, so it is cleared here for the next
    // cast to notice the water.
    if (GameObject* f = _float.get())
        if (auto* floater = f->GetComponent<FloatController>()) floater->isEnterWater = false;
    // The indicator is created a moment after the landing and may appear once Back has already
    // done its removal; this second pass takes it away.
    DestroyIndicator();
    reeling_ = false;
}

// The parent argument is only remembered. The rod attaches to the equipment's transform, or keeps
// its current parent when no equipment is found.
void FishroadController::Init(Transform* parent) {
    _parent = parent;
    if (EquipmentController* equipment = Equipment()) transform()->SetParent(equipment->transform(), WorldPose::Keep);
    transform()->set_localPosition(_startPos);
    transform()->set_localEulerAngles(_startAngle);
    if (GameObject* f = _float.get()) {
        f->transform()->SetParent(transform(), WorldPose::Keep);
        f->transform()->set_localPosition(_startFloatPos);
        f->transform()->set_localEulerAngles(_startFloatAngle);
    }
    gameObject()->SetActive(true);
    _isThrowed = false;
    if (GameObject* f = _float.get()) {
        if (auto* body = f->GetComponent<Rigidbody>()) {
            body->set_velocity({0, 0, 0});
            body->set_isKinematic(true);
            body->set_useGravity(false);
        }
        // As a trigger the held float pushes nothing, yet its contacts still reach
        // FloatController.
        if (auto* collider = f->GetComponent<Collider>()) collider->set_isTrigger(true);
    }
}

void FishroadController::Play() {
    if (auto* source = GetComponent<AudioSource>()) source->Play();
}

void FishroadController::OnTriggerEnter(Collider* other) {
    if (other && other->CompareTag("ignore_save")) isCanThrow = false;
}

void FishroadController::OnTriggerExit(Collider* other) {
    if (other && other->CompareTag("ignore_save")) isCanThrow = true;
}
