/*
 * Relays the water trigger's contacts with the player to the shark, which follows and attacks
 * during the stay and roams after the exit.
 */
#include "creatures/WaterColliderControl.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace {
bool IsPlayer(const engine::Collider* other) { return other && other->CompareTag("Player"); }
}  // namespace

// The shark's Awake must have run by now; otherwise both callbacks do nothing.
void WaterColliderControl::OnEnable() { _shark = SharkMovement::Instance; }

void WaterColliderControl::OnTriggerStay(engine::Collider* other) {
    SharkMovement* shark = _shark.get();
    if (!shark || !IsPlayer(other)) return;
    shark->FollowPlayer(other->gameObject());
    shark->AttackPlayer(other->gameObject());
}

void WaterColliderControl::OnTriggerExit(engine::Collider* other) {
    if (SharkMovement* shark = _shark.get(); shark && IsPlayer(other)) shark->RandomPointGenerator();
}
