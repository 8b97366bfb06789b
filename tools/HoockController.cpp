#include "tools/HoockController.h"

#include <cmath>

#include "building/parts/Catenary.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_Inventory.h"
#include "persistence/PlayerLocation.h"
#include "player/Unit.h"
#include "player/controls/FirstPersonController.h"
#include "tools/CatchUpResourses.h"

using namespace engine;

HoockArc HoockArc::For(float distance, float firingAngle, float gravity) {
    if (!(distance > 0.0f) || !(gravity > 0.0f)) return {};
    const float angle = firingAngle * Mathf::Deg2Rad;
    const float v = distance / (std::sin(2.0f * angle) / gravity);
    if (!(v > 0.0f) || !std::isfinite(v)) return {};
    HoockArc arc;
    arc.Vx = std::sqrt(v) * std::cos(angle);
    arc.Vy = std::sqrt(v) * std::sin(angle);
    arc.T = arc.Vx > 0.0f ? distance / arc.Vx : 0.0f;
    return arc;
}

HoockController* HoockController::Instance() {
    if (!instance) instance = FindObjectOfType<HoockController>();
    return instance.get();
}

Transform* HoockController::Hook() const {
    HoockController* p = _projectile.get();
    return p ? p->transform() : transform();
}

void HoockController::Start() {
    HoockController* first = FindObjectOfType<HoockController>();
    _projectile = first ? first : this;
    _parent = GameObject::Find("HoockThrow");
    _player = FindObjectOfType<Unit>();
    _inventory = FindObjectOfType<UI_Inventory>();
    _projectile->gameObject()->set_tag("Hoock");
    _parentHand = transform()->parent();
    if (Catenary* rope = cat.get(); rope && _parentHand) rope->p1 = _parentHand->gameObject();
    // Where the player is matters every frame; the record is asked once, changes are heard.
    onRaft_ = PlayerLocation::OnRaft();
    locationToken_ = PlayerLocation::Subscribe([this](int location) { onRaft_ = location == PlayerLocation::Raft; });
    Post(this, GameEvents::TOOL_ABLE_USE, isAble);
}

void HoockController::OnDestroy() {
    PlayerLocation::Unsubscribe(locationToken_);
    locationToken_ = 0;
}

void HoockController::set_IsAbleToUse(bool value) {
    if (value == isAble) return;
    isAble = value;
    Post(this, GameEvents::TOOL_ABLE_USE, value);
}

bool HoockController::PlayerSwims() const {
    Unit* player = _player.get();
    if (!player) return false;
    auto* controls = dynamic_cast<FirstPersonController*>(player->firstPersonController.get());
    if (!controls) controls = player->GetComponent<FirstPersonController>();
    return controls && controls->IsSwim();
}

void HoockController::Update() {
    // A return, once begun, runs until the hook docks: its first step lifts the hook to the sea's
    // height, above the height limit, and a hook that fell outside the sea would hang there.
    if (isWater || isBack || Hook()->position().y < kLostHeight) ReturnStep();
    if (PlayerSwims() || isThrow || isBack || !isCanThrow) {
        set_IsAbleToUse(false);
        return;
    }
    set_IsAbleToUse(onRaft_);
}

void HoockController::Interact() { StartCoroutine(Throw()); }

Routine HoockController::Throw() {
    isThrow = true;
    Transform* hook = Hook();
    // The local angles come from the forward vector's components (under a degree each), set
    // while still in the hand; the move under the flight parent keeps the world pose, so the hook
    // flies along the hand's axes.
    hook->set_localEulerAngles(transform()->forward());
    GameObject* throwPoint = _parent.get();
    hook->SetParent(throwPoint ? throwPoint->transform()->parent() : nullptr, WorldPose::Keep);
    hook->set_position(transform()->position());

    const Vector3 from = hook->position();
    const float d = Vec3::Distance(from, {from.x, 0.0f, kTargetZ});
    const HoockArc arc = HoockArc::For(d, firingAngle, gravity);
    float t = 0.0f;
    while (t < 3.0f * arc.T && !isWater) {
        const float dt = Time::deltaTime();
        if (Transform* h = Hook()) h->Translate({0.0f, (arc.Vy - gravity * t) * dt, arc.Vx * dt}, Space::Self);
        t += dt;
        co_await NextFrame();
    }
}

void HoockController::OnTriggerStay(Collider* other) {
    if (!other || !isThrow) return;
    GameObject* go = other->gameObject();
    if (!go || go->layer() != 2 || !go->CompareTag("Water")) return;
    isWater = true;
    isThrow = false;
    if (!isBack) Hook()->Rotate(Vec3::right, 90.0f, Space::Self);
}

void HoockController::OnCollisionStay(const Collision& collision) {
    GameObject* go = collision.gameObject();
    if (!go) return;
    if (go->name() == FirstPersonController::SeaFloorName) {
        isWater = true;
        isThrow = false;
        ReturnStep();
    }
    if (go->CompareTag("ignore_save")) isCanThrow = false;
}

void HoockController::OnCollisionExit(const Collision& collision) {
    GameObject* go = collision.gameObject();
    if (go && go->CompareTag("ignore_save")) isCanThrow = true;
}

void HoockController::ReturnStep() {
    isBack = true;
    Transform* hook = Hook();
    if (auto* body = hook->GetComponent<Rigidbody>()) body->set_useGravity(false);
    Vector3 local = hook->localPosition();
    local.y = 0.0f;
    hook->set_localPosition(local);

    Unit* player = _player.get();
    if (!player) return;
    const Vector3 target = player->transform()->position();
    hook->set_position(Vec3::MoveTowards(hook->position(), target, kBackSpeed * Time::deltaTime()));

    const Vector3 at = hook->position();
    const float h = std::hypot(target.x - at.x, target.z - at.z);
    if (h < kReelDistance)
        if (auto* reel = hook->GetComponent<AudioSource>(); reel && !reel->isPlaying()) reel->Play();
    if (h < kDockDistance) Dock();
}

void HoockController::Dock() {
    isWater = false;
    isBack = false;
    isCanThrow = true;
    // However the return began (the sea, the floor or the height rule), the flight is over: a
    // flight left running would keep moving the hook, and a set isThrow would keep it from being
    // thrown or put away for good.
    StopAllCoroutines();
    isThrow = false;

    Transform* hook = Hook();
    hook->SetParent(_parentHand.get(), WorldPose::Keep);
    hook->set_localPosition({0, 0, 0});
    hook->set_localRotation(Quat::identity);

    std::vector<Ref<GameObject>> loot = std::move(ListLoot);
    ListLoot.clear();
    UI_Inventory* inventory = _inventory.get();
    for (const Ref<GameObject>& entry : loot)
        if (GameObject* go = entry.get(); go && inventory) inventory->PickupBunch(go);
    for (const Ref<GameObject>& entry : loot) {
        GameObject* go = entry.get();
        if (!go || go->isBeingDestroyed()) continue;
        Release(go);
    }
}

void HoockController::Release(GameObject* loot) {
    loot->transform()->SetParent(nullptr, WorldPose::Keep);
    if (auto* catchUp = loot->GetComponent<CatchUpResourses>()) {
        catchUp->isAutoMove = false;
        catchUp->set_enabled(false);
    }
    if (auto* body = loot->GetComponent<Rigidbody>()) {
        // Drifting resources ride on kinematic bodies; the fling needs a free one.
        body->set_isKinematic(false);
        body->set_useGravity(true);
        body->AddForce((Hook()->forward() + Vec3::up) * kFlingImpulse, ForceMode::Impulse);
    }
    Destroy(loot, kFlungLifetime);
}
