/*
 * Sorts whatever enters the volume, and the order of the tests matters: the player and persistent
 * objects must be ruled out before the destroy at the end is reached.
 */
#include "ocean/DropObjectDestroyer.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"

using namespace engine;

namespace {

// The object itself or the nearest object above it tagged "Player", or nullptr.
GameObject* PlayerOf(GameObject* go) {
    for (; go; go = go->ParentObject())
        if (go->CompareTag("Player")) return go;
    return nullptr;
}

bool SurvivesSceneChanges(const GameObject* go) { return go->scene() == Runtime::Get().persistentScene(); }

}  // namespace

void DropObjectDestroyer::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* go = other->gameObject();
    // An object with several colliders can enter more than once before it is gone; this keeps it
    // to one log line.
    if (go->isBeingDestroyed()) return;
    if (GameObject* player = PlayerOf(go)) {
        // A part of the player that enters is spared but moves nothing; only the tagged object
        // itself is put back.
        if (player == go) PutBack(player);
        return;
    }
    if (SurvivesSceneChanges(go)) return;
    Log::Info("Droped object " + other->ToString() + " destroyed!");
    engine::Destroy(go);
}

void DropObjectDestroyer::PutBack(GameObject* player) const {
    Transform* at = returnPoint.get();
    if (!at) return;
    player->transform()->set_position(at->position() + Vector3(0, returnHeight, 0));
    Log::Info("Player fell below the sea and was put back on the raft");
}
