#pragma once
// The swimmer shark. Whenever the player swims it shows up 8 metres behind and 3 below the
// player, chases, bites once (at the attack animation's bite frame, through
// SharkAngerAnimationController::Damage), withdraws, and comes back `delay` seconds later for as
// long as the player stays in the water. Leaving the water sends it away at any point.
#include <any>

#include "creatures/SharkAngerAnimationController.h"
#include "engine/core/Component.h"

class SharkAngerController : public engine::Component {
public:
    enum class AngerStates : int { Follow = 0, Attack = 1, Away = 2, Wait = 3 };

    AngerStates state = AngerStates::Wait;
    engine::Ref<engine::GameObject> player;   // designer-set
    engine::Ref<SharkAngerAnimationController> anim;
    float speed = 3.0f;
    float damage = 20.0f;            // health the player loses per bite
    float attackDistance = 1.5f;     // the bite's reach
    float delay = 8.0f;              // seconds between a bite and the next approach
    bool isSwim = false;             // the player is swimming ("PLAYER_SWIM")
    bool isCycleBegan = false;       // the shark has shown up for this approach
    bool isDamaged = false;          // it has bitten in this approach

    // Listens to "PLAYER_SWIM".
    void Start() override;
    void Update() override;

    // The bite: marks it and takes `damage` from the player's "Health".
    void Damage();
    void IsSwim(engine::Component* sender, const std::any& param);

private:
    void Place();
    void FacePlayer();
    void Wait() { isCycleBegan = false; }
};
