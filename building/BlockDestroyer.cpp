#include "building/BlockDestroyer.h"

#include "building/BuildingController.h"
#include "building/IBlock.h"
#include "building/Junction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

BlockDestroyer::Part BlockDestroyer::FindPart(engine::GameObject* object) {
    // A block's collider may sit on one of its parts; the block is the nearest object above
    // that carries one. A building's root counts only for itself: what else stands under the
    // raft's root (anchors, limit walls) is not the building.
    if (object->GetComponent<BuildingController>()) return {object, true};
    for (engine::GameObject* go = object; go; go = go->ParentObject())
        if (go->GetComponent<IBlock>()) return {go, false};
    return {};
}

bool BlockDestroyer::DestroyPart(const Part& part) {
    engine::GameObject* go = part.object;
    if (!go) return false;
    if (part.building) {
        engine::Destroy(go);
        return true;
    }
    // A block on the junction layer is the construction tool's preview, not part of any
    // building: a tall one (a door) reaches the zone while it waits for its first snap at the
    // template's place, and destroying it would leave the tool holding nothing and lose the
    // item it was made from.
    if (go->layer() == Junction::kJunctionLayer) return false;
    if (!go->isBeingDestroyed()) engine::Destroy(go);
    return true;
}

bool BlockDestroyer::DestroyBuildingPart(engine::GameObject* object) {
    if (!object || object->isBeingDestroyed()) return false;
    return DestroyPart(FindPart(object));
}

void BlockDestroyer::OnTriggerStay(engine::Collider* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    if (!object || object->isBeingDestroyed()) return;
    const uint64_t version = engine::Runtime::Get().hierarchyVersion();
    if (version != partsVersion_) {
        parts_.clear();
        partsVersion_ = version;
    }
    auto [it, added] = parts_.try_emplace(object);
    if (added) it->second = FindPart(object);
    // A destroy changes the hierarchy's version, so the next call looks again.
    DestroyPart(it->second);
}

void BlockDestroyer::OnCollisionEnter(const engine::Collision& collision) {
    if (engine::Collider* other = collision.collider()) DestroyBuildingPart(other->gameObject());
}
