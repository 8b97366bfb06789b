/*
 * Builds the object that sails when a boat leaves, and seats the player on a boat. The two
 * functions share no state: LaunchBoat returns the object that is to move, and BoardBoat makes the
 * player a child of the boat it is given, so the player travels with that boat.
 */
#include "islands/BoatRide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "building/IBlock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace islands {

void BoardBoat(GameObject* player, GameObject* boat) {
    if (!player || !boat) return;
    float feet = 0.0f;
    // Distance from the object's origin down to the bottom of the controller: height 2 centred at
    // 0 gives 1 and a local y of 1.1, while the same body centred at 1 gives 0 and 0.1.
    if (auto* body = player->GetComponent<CharacterController>()) feet = body->height() / 2 - body->center().y;
    player->transform()->SetParent(boat->transform(), WorldPose::Keep);
    player->transform()->set_localPosition({0, kRideHeight + feet, 0});
}

GameObject* LaunchBoat(GameObject* boat) {
    if (!boat || !boat->GetComponent<IBlock>()) return boat;
    GameObject* copy = GameObject::Create("SailingBoat");
    // Only position and rotation are taken over. The root gets no scale, so the world scale given
    // to each part below can serve as its local scale.
    copy->transform()->set_position(boat->transform()->position());
    copy->transform()->set_rotation(boat->transform()->rotation());
    for (MeshRenderer* renderer : boat->GetComponentsInChildren<MeshRenderer>()) {
        auto* filter = renderer->GetComponent<MeshFilter>();
        // A renderer already switched off is not copied, or parts hidden on the block would show
        // on the boat.
        if (!filter || !renderer->enabled()) continue;
        Transform* from = renderer->transform();
        GameObject* part = GameObject::Create(from->gameObject()->name(), copy->transform());
        part->transform()->set_position(from->position());
        part->transform()->set_rotation(from->rotation());
        part->transform()->set_localScale(from->lossyScale());
        part->AddComponent<MeshFilter>()->sharedMesh = filter->sharedMesh;
        part->AddComponent<MeshRenderer>()->sharedMaterials = renderer->sharedMaterials;
        renderer->set_enabled(false);
    }
    // The copy is as solid as the block, so that the player stands in it rather than falling
    // through to the sea.
    for (BoxCollider* box : boat->GetComponentsInChildren<BoxCollider>()) {
        // Triggers are left out because the new box is a plain collider and would turn them solid.
        if (box->isTrigger() || !box->enabled()) continue;
        Transform* from = box->transform();
        GameObject* hull = GameObject::Create("Hull", copy->transform());
        hull->transform()->set_position(from->position());
        hull->transform()->set_rotation(from->rotation());
        const Vector3 scale = from->lossyScale();
        auto* solid = hull->AddComponent<BoxCollider>();
        // The hull object stays unscaled, so the scale goes into the box itself: a size of 2 under
        // a scale of 1.5 becomes 3.
        solid->set_center(box->center() * scale);
        solid->set_size(box->size() * scale);
    }
    return copy;
}

}  // namespace islands
