#include "building/BlockDestroyer.h"

#include "building/BuildingController.h"
#include "building/IBlock.h"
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
