#pragma once
// The player's survival loop. Before its first frame the Unit takes the start values the storage
// controller gave it, listens to every attribute of its AttributeController and starts a drain
// that runs at once and then every second: food and water go down, and health goes down by
// healthDecreasePercent per cent of its maximum for each of the two that is empty. Damage, hunger
// and low health are heard and seen. At the first notice of health at or below zero the player
// dies, once: the drain stops, later notices are ignored, the controls and the character
// controller are switched off, the body falls under physics and the respawn panel is asked for
// (IRespawnPanel). Every frame the Unit offers the action button a pick-up prompt while the
// player looks at a loose hook (HockPickup) less than 5 metres away.
#include <any>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "player/AttributeController.h"
#include "equipment/EquipmentController.h"
#include "equipment/UpdateImageRequest.h"

class Unit : public engine::Component {
public:
    // Designer references. When left empty, attributeController, characterController and body are
    // taken from the Unit's own object before the first frame.
    engine::Ref<AttributeController> attributeController;
    engine::Ref<engine::Component> firstPersonController;    // the movement and look controls, off at death
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Rigidbody> body;                      // made non-kinematic at death
    engine::Ref<EquipmentController> equipmentController;     // the player's equipment

    float _foodLosePerSec = 0.2f;       // food satiety lost every second
    float _waterLosePerSec = 0.3f;      // water satiety lost every second
    float healthDecreasePercent = 2.5f; // per cent of health lost every second for each empty need
    bool waterEnough = false;           // water satiety above 0, as of its last notice
    bool foodEnough = false;            // food satiety above 0, as of its last notice
    float beforeHealth = 0.0f;          // health at the previous health notice
    // Start values, set by the storage controller before the first frame (full when it does not).
    float startHealth = 100.0f;
    float startWaterSatiety = 100.0f;   // afterwards kept equal to the current water satiety
    float startFoodSatiety = 100.0f;    // afterwards kept equal to the current food satiety
    int startCoins = 0;
    int foodChange = 10;                // low-food notices so far; the hunger sound plays on multiples of 10

    engine::Ref<engine::Image> hurtNotifier;   // full-screen tint whose alpha flashes on damage
    engine::Ref<engine::AudioSource> hungry, lowHp, hurt;
    bool isVisialize = false;           // a damage flash is running
    bool imageAdded = false;            // the pick-up prompt is on the action button
    std::array<float, 4> loads{};       // staged start values: health, food, water, coins

    // Installed by the tutorial: passes the given task of the current quest (picking up the
    // loose hook passes task 0). Unset while the game has no tutorial.
    static inline std::function<void(int task)> passTaskCheck;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Stages start values for LoadAttributes() (coins kept as a float).
    void LoadAttributes(float health, float food, float watter, int coins);
    // Sets "Health", "FoodSatiety", "WaterSatiety" and "Coins" from the staged values, in that
    // order. Does nothing without an attribute controller.
    void LoadAttributes();
    // The current value of the named attribute; 0 with a log line when it is not carried.
    float GetAttribute(std::string_view name) const;
    // Changes the named attribute by `value` (Heal: by `heal`; Damage: by minus `damage`).
    // Each returns false when the change was refused or the attribute is not carried.
    bool Affect(std::string_view attributeName, float value);
    bool Heal(std::string_view name, float heal);
    bool Damage(std::string_view name, float damage);
    // Spends (negative `need`) or earns coins; false, with nothing spent, when they do not suffice.
    bool ModifyCoins(float need);

    // "MULTIBUTTON_CLICK": when this Unit's own pick-up prompt was on top of the action button,
    // passes tutorial task 0 and destroys the loose hook handed back with the request.
    void multiButtonClick(engine::Component* sender, const std::any& param);

    // Forwarded unchanged to the equipment controller; -1 and nothing when there is none. The F
    // key is the equipment controller's own, so that a press is used once.
    int Equip(IEquipmentItem* equipment, int slotID);
    int Unequip();
    void ForceUnequip();
    // Listener on every attribute of the player.
    void OnAttributeChange(const std::string& attributeName, float currentValue);

    // True from the first notice of health at or below zero; a new life is a new Unit.
    bool isDead() const { return dead_; }

private:
    engine::Routine Drain();
    engine::Routine DamageFlash();
    void Die();
    void LookForPickup();
    void PlayIfStopped(engine::AudioSource* source);

    bool dead_ = false;
    // The prompt offered to the action button; kept here so that the request the button was
    // handed stays valid for as long as this Unit lives.
    UpdateImageRequest pickupRequest_;
};
