/*
 * Runs the player's needs, damage feedback, death and hook pick-up. State moves mainly through
 * notices: Drain changes attributes, OnAttributeChange answers by updating foodEnough, waterEnough
 * and beforeHealth, and Drain reads the first two to decide the health loss. Die is reached only
 * from a health notice and sets dead_, which ends both the drain and the listening. Beside that
 * loop, LookForPickup offers a prompt through events and multiButtonClick handles the click that
 * answers it.
 */
#include "player/Unit.h"

#include "equipment/EquipmentController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "player/AttributeNames.h"
#include "player/HockPickup.h"
#include "player/RespawnPanel.h"

namespace Log = engine::Log;

namespace {

constexpr float kLowThreshold = 20.0f;
constexpr float kPickupReach = 5.0f;
constexpr float kDeveloperDamage = 20.0f;

// The action button hands its top request over as a pointer; a copy is accepted as well so that
// the button may keep its requests by value.
const UpdateImageRequest* RequestIn(const std::any& param) {
    // any_cast matches the stored type exactly, so a pointer to const needs its own attempt below.
    if (auto* p = std::any_cast<UpdateImageRequest*>(&param))
        return *p;
    if (auto* p = std::any_cast<const UpdateImageRequest*>(&param))
        return *p;
    // This points into param itself, so the result is valid only as long as param is; it is null
    // when param holds some other type.
    return std::any_cast<UpdateImageRequest>(&param);
}

}  // namespace

void Unit::Start() {
    if (!attributeController)
        attributeController = GetComponent<AttributeController>();
    if (!characterController)
        characterController = GetComponent<engine::CharacterController>();
    if (!body)
        body = GetComponent<engine::Rigidbody>();

    // The values are staged and applied before subscribing, so this Unit hears no notice of its
    // own loading. That leaves beforeHealth at 0 until the first health notice, which therefore
    // cannot look like damage.
    LoadAttributes(startHealth, startFoodSatiety, startWaterSatiety, startCoins);
    LoadAttributes();
    AttributeController* attributes = attributeController.get();
    if (!attributes) {
        Log::Warning("Unit on '" + gameObject()->name() + "' has no AttributeController: no survival loop");
        return;
    }
    // The leading :: picks the listener class, because inside Unit the plain name means the
    // method.
    attributes->SubscribeAll(::OnAttributeChange(this, &Unit::OnAttributeChange), false);
    Subscribe(this, GameEvents::MULTIBUTTON_CLICK, &Unit::multiButtonClick);
    StartCoroutine(Drain());
}

void Unit::OnDestroy() {
    // An equal listener made here is enough to remove the registered one; otherwise the entry
    // would stay in each list, though it would no longer be called.
    if (AttributeController* attributes = attributeController.get())
        attributes->UnsubscribeAll(::OnAttributeChange(this, &Unit::OnAttributeChange));
}

void Unit::LoadAttributes(float health, float food, float watter, int coins) {
    loads = {health, food, watter, static_cast<float>(coins)};
}

void Unit::LoadAttributes() {
    AttributeController* attributes = attributeController.get();
    if (!attributes)
        return;
    // These go through the attributes' own bounds, so a staged value above a limited attribute's
    // maximum ends up at that maximum.
    attributes->SetValue(AttributeNames::Health, loads[0]);
    attributes->SetValue(AttributeNames::FoodSatiety, loads[1]);
    attributes->SetValue(AttributeNames::WaterSatiety, loads[2]);
    attributes->SetValue(AttributeNames::Coins, loads[3]);
}

float Unit::GetAttribute(std::string_view name) const {
    const AttributeController* attributes = attributeController.get();
    const MYAttribute* attribute = attributes ? attributes->GetAttribute(name) : nullptr;
    if (!attribute) {
        Log::Warning("Unit: the player carries no attribute '" + std::string(name) + "'");
        return 0.0f;
    }
    return attribute->Value();
}

bool Unit::Affect(std::string_view attributeName, float value) {
    AttributeController* attributes = attributeController.get();
    return attributes && attributes->AffectAttribute(attributeName, value);
}

bool Unit::Heal(std::string_view name, float heal) { return Affect(name, heal); }

bool Unit::Damage(std::string_view name, float damage) { return Affect(name, -damage); }

// The refusal rests on checkEnough being set for the coins: with 5 coins and a need of -8 the flag
// keeps 5 and gives false, while without it the value stops at 0 and the change counts as made.
bool Unit::ModifyCoins(float need) { return Affect(AttributeNames::Coins, need); }

engine::Routine Unit::Drain() {
    while (!dead_) {
        AttributeController* attributes = attributeController.get();
        if (!attributes)
            co_return;
        attributes->AffectAttribute(AttributeNames::FoodSatiety, -_foodLosePerSec);
        attributes->AffectAttribute(AttributeNames::WaterSatiety, -_waterLosePerSec);
        // Listeners run inside the two calls above, and one of them may have caused the death;
        // health must not be touched after that.
        if (dead_)
            co_return;
        // Both notices above have updated foodEnough and waterEnough by now. With neither need
        // empty this is still a change of zero, which tells the health listeners once a second.
        int empty = (foodEnough ? 0 : 1) + (waterEnough ? 0 : 1);
        // With both needs empty this is -2.5 * 2 = -5 per cent, so a full health bar lasts about
        // 20 seconds; with one empty need it lasts about 40.
        attributes->AffectAttributePercentage(AttributeNames::Health, -healthDecreasePercent * static_cast<float>(empty));
        co_await engine::Wait(1.0f);
    }
}

void Unit::OnAttributeChange(const std::string& attributeName, float currentValue) {
    // A dead player hears nothing more: without this every later notice of zero health (the
    // drain's, once a second) would repeat the death.
    if (dead_)
        return;
    if (attributeName == AttributeNames::Health) {
        // Only a drop counts as damage, so healing and the drain's zero changes stay silent. While
        // a flash runs, further drops start neither sound nor flash, but beforeHealth still
        // follows them.
        if (currentValue < beforeHealth && !isVisialize) {
            PlayIfStopped(hurt.get());
            StartCoroutine(DamageFlash());
        }
        if (engine::AudioSource* sound = lowHp.get()) {
            // Under the threshold each notice toggles the sound, so it pulses once a second.
            if (currentValue < kLowThreshold && !sound->isPlaying())
                sound->Play();
            else
                sound->Stop();
        }
        beforeHealth = currentValue;
        if (currentValue <= 0.0f)
            Die();
        return;
    }
    if (attributeName == AttributeNames::WaterSatiety) {
        startWaterSatiety = currentValue;
        waterEnough = currentValue > 0.0f;
        return;
    }
    if (attributeName == AttributeNames::FoodSatiety) {
        if (currentValue < kLowThreshold) {
            // The count starts at 10, so the first low notice plays the sound at once; 11 to 19
            // are silent and 20 plays again, about ten seconds later if only the drain lowers
            // food. The count is not reset when food recovers.
            if (foodChange % 10 == 0)
                if (engine::AudioSource* sound = hungry.get())
                    sound->Play();
            ++foodChange;
        }
        startFoodSatiety = currentValue;
        // Drain relies on this flag being current as soon as its own food change returns.
        foodEnough = currentValue > 0.0f;
    }
}

void Unit::PlayIfStopped(engine::AudioSource* source) {
    if (source && !source->isPlaying())
        source->Play();
}

// Takes eleven frames: six rising from 0 to 0.5 and five falling from 0.4 to 0. Counting whole
// tenths makes the last alpha exactly 0, and the tint is fetched anew at each step because it may
// vanish between frames.
engine::Routine Unit::DamageFlash() {
    isVisialize = true;
    // Alpha in tenths, one step per frame: up to half, then back down to nothing.
    for (int tenths = 0; tenths <= 5; ++tenths) {
        if (engine::Image* tint = hurtNotifier.get())
            tint->color.a = static_cast<float>(tenths) / 10.0f;
        co_await engine::NextFrame();
    }
    for (int tenths = 4; tenths >= 0; --tenths) {
        if (engine::Image* tint = hurtNotifier.get())
            tint->color.a = static_cast<float>(tenths) / 10.0f;
        co_await engine::NextFrame();
    }
    isVisialize = false;
}

void Unit::Die() {
    // Set before anything else, so that a health change caused by the steps below cannot start a
    // second death.
    dead_ = true;
    Log::Info("Потрачено!");
    if (engine::Component* controls = firstPersonController.get())
        controls->set_enabled(false);
    if (engine::CharacterController* controller = characterController.get())
        controller->set_enabled(false);
    if (engine::Rigidbody* rigidbody = body.get())
        rigidbody->set_isKinematic(false);
    Log::Info("The player died: asking for the respawn panel");
    if (IRespawnPanel* panel = engine::FindObjectOfType<IRespawnPanel>(true))
        panel->OnRespawnPanel();
    else
        Log::Warning("No respawn panel in the loaded scenes to show");
}

void Unit::Update() {
    LookForPickup();
    // This takes the same path as any other damage, so the flash, the sounds and death itself can
    // be tried with the key.
    if (engine::Application::developerMode() && engine::Input::GetKeyDown(engine::KeyCode::DownArrow))
        Affect(AttributeNames::Health, -kDeveloperDamage);
}

void Unit::LookForPickup() {
    engine::Camera* camera = engine::Camera::main();
    engine::RaycastHit hit;
    bool found = false;
    if (camera) {
        // The centre of the screen is straight ahead of the camera.
        engine::Transform* eye = camera->transform();
        // The ray is given no length; the reach is checked later against the hit distance.
        found = engine::Physics::Raycast(eye->position(), eye->forward(), hit);
    }
    engine::GameObject* seen = found ? hit.gameObject() : nullptr;
    // When the hit has a collider, the collider's object takes precedence over the one the hit
    // reports.
    if (engine::Collider* collider = found ? hit.collider() : nullptr)
        seen = collider->gameObject();
    if (!seen) {
        // With nothing in sight, or no camera, the removal is posted every frame, whatever
        // imageAdded says.
        Post(this, GameEvents::MULTIBUTTON_SAFEREMOVE);
        imageAdded = false;
        return;
    }
    if (HockPickup* pickup = seen->GetComponent<HockPickup>(); pickup && hit.distance < kPickupReach) {
        // The request is rebuilt every frame in the same member, so the pointer posted below keeps
        // its address while the content follows the hook now in view.
        pickupRequest_ = UpdateImageRequest(pickup->pickupImage, EPriority::Primary, seen);
        pickupRequest_.isAbleToUse = true;
        Post(this, GameEvents::MULTIBUTTON_SAFEADD, &pickupRequest_);
        imageAdded = true;
        return;
    }
    // Something else is in view, or the hook is out of reach: the removal is posted once, and
    // imageAdded keeps it from repeating.
    if (imageAdded) {
        Post(this, GameEvents::MULTIBUTTON_SAFEREMOVE);
        imageAdded = false;
    }
}

void Unit::multiButtonClick(engine::Component*, const std::any& param) {
    const UpdateImageRequest* request = RequestIn(param);
    // Clicks on prompts of other senders arrive here too and must not destroy anything.
    if (!request || request->sender.get() != this)
        return;
    if (passTaskCheck)
        passTaskCheck(0);
    // The reference may be empty by the time of the click; the tutorial task is passed even then.
    if (engine::Object* hook = request->additions.get())
        engine::Destroy(hook);
}

// The local name ends in an underscore because the parameter is already called equipment.
int Unit::Equip(IEquipmentItem* equipment, int slotID) {
    auto* equipment_ = equipmentController.get();
    return equipment_ ? equipment_->Equip(equipment, slotID) : -1;
}

int Unit::Unequip() {
    auto* equipment = equipmentController.get();
    return equipment ? equipment->Unequip() : -1;
}

void Unit::ForceUnequip() {
    if (auto* equipment = equipmentController.get()) equipment->ForceUnequip();
}
