#include "building/BlockDestroyer.h"

#include "building/BuildingController.h"
#include "building/IBlock.h"
#include "building/Junction.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

bool BlockDestroyer::DestroyBuildingPart(engine::GameObject* object) {
    if (!object || object->isBeingDestroyed()) return false;
    // A block's collider may sit on one of its parts; the block is the nearest object above
    // that carries one. A building's root counts only for itself: what else stands under the
    // raft's root (anchors, limit walls) is not the building.
    if (object->GetComponent<BuildingController>()) {
        engine::Destroy(object);
        return true;
    }
    for (engine::GameObject* go = object; go; go = go->ParentObject()) {
        if (go->GetComponent<IBlock>()) {
            // A block on the junction layer is the construction tool's preview, not part of any
            // building: a tall one (a door) reaches the zone while it waits for its first snap
            // at the template's place, and destroying it would leave the tool holding nothing
            // and lose the item it was made from.
            if (go->layer() == Junction::kJunctionLayer) return false;
            if (!go->isBeingDestroyed()) engine::Destroy(go);
            return true;
        }
    }
    return false;
}

void BlockDestroyer::OnTriggerStay(engine::Collider* other) {
    if (other) DestroyBuildingPart(other->gameObject());
}

void BlockDestroyer::OnCollisionEnter(const engine::Collision& collision) {
    if (engine::Collider* other = collision.collider()) DestroyBuildingPart(other->gameObject());
}
