/*
 * Announces the player's arrival in a safe area as an event, once for each entering collider.
 */
#include "player/SafeZoneNotifier.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "player/Unit.h"

void SafeZoneNotifier::OnTriggerEnter(engine::Collider* other) {
    if (!other)
        return;
    engine::GameObject* object = other->gameObject();
    // The Unit is looked for on the collider's own object.
    if (object && object->GetComponent<Unit>())
        Post(this, GameEvents::PLAYER_ONSAFEZONE);
}
