/*
 * Moves the held block so that one of its junctions meets the junction aimed at. Each ray update
 * finds a target owner, picks a junction on it, lets the block select its own match, then derives
 * the turn and the position from that pair and replays the player's quarter turns. The stored ray
 * point and junction let an unchanged aim return early, and clearing them allows a fresh snap.
 * Whether Use may place the block arrives separately, by event.
 */
#include "building/construction/ConstructionTool.h"

#include <cmath>

#include "building/GroundJunctionObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"

using engine::Vector3;

void ConstructionTool::set_Item(JunctionManager* value) {
    item = value;
    junctionBackup = nullptr;
    rayPointBackup = engine::Vec3::zero;
    rotationBackup = 0;
    Post(this, EventNames::OnToolItemChange, value);
}

void ConstructionTool::Start() {
    ::Subscribe(this, EventNames::OnBuildAllowedChangeState, &ConstructionTool::BuildAllowed);
    ::Subscribe(this, GameEvents::RAYCASTCOLLISION_NOT_FOUND, &ConstructionTool::RaycastNotFound);
}

void ConstructionTool::BuildAllowed(engine::Component*, const std::any& param) {
    // The pointer form of any_cast gives null for a payload of another type, which leaves the flag
    // as it was.
    if (const bool* allowed = std::any_cast<bool>(&param)) isBuildAllow = *allowed;
}

void ConstructionTool::RaycastNotFound(engine::Component*, const std::any&) {
    Post(this, EventNames::OnJunctionFound, false);
}

Vector3 ConstructionTool::CalcAxis(const Vector3& otherNormal, const Vector3& currentNormal) {
    const Vector3 c = engine::Vec3::Cross(otherNormal, currentNormal);
    if (!engine::Vec3::Equal(c, engine::Vec3::zero)) return c;
    // Parallel normals have a zero cross product, so the axis is built from the directions the
    // normal lacks. A normal along y gives d = (1, 0, 1) and the axis (0, 0, 1); one along z gives
    // d = (1, 1, 0) and the axis (0, 1, 0).
    const Vector3 d = engine::Vec3::one - glm::abs(currentNormal);
    if (d.x == 1.0f) return {0.0f, d.y, d.z};
    if (d.y != 1.0f) return d;
    return {d.x, 0.0f, d.z};
}

void ConstructionTool::RayUpdate(const engine::Ray&, const engine::RaycastHit& hit) {
    JunctionManager* block = item.get();
    if (!block) return;
    if (engine::Vec3::Equal(hit.point, rayPointBackup)) return;

    engine::Collider* hitCollider = hit.collider();
    IJunctionObject* target = hitCollider ? hitCollider->GetComponent<IJunctionObject>() : nullptr;
    if (!target) {
        engine::Component* kept = OwnerComponent(otherBackup.get());
        if (kept && engine::Vec3::Distance(kept->transform()->position(), transform()->position()) < kKeepOwnerDistance)
            target = otherBackup.get();
        else
            otherBackup = nullptr;
    } else {
        otherBackup = target;
    }
    Post(this, EventNames::OnJunctionFound, target != nullptr);
    if (!target) return;

    auto* ground = dynamic_cast<GroundJunctionObject*>(target);
    Junction* junction = nullptr;
    if (ground) {
        junction = ground->Junction(hit.point);
    } else {
        JunctionManager* manager = target->JunctionManager();
        // Returning before the backups are stored means the same aim is tried again next frame,
        // when a junction may have come free.
        if (!manager || !manager->TryGetClosestUnattached(hit.point, junction)) return;
    }
    if (!junction) return;
    // A ground anchor's junction moves with the aim, so it is snapped to again every time.
    if (junction == junctionBackup.get() && !ground) return;

    rayPointBackup = hit.point;
    junctionBackup = junction;

    engine::Transform* t = block->transform();
    // The rotation worked out below replaces the old one instead of adding to it, so the block
    // starts from identity before its junction is chosen and measured.
    t->set_rotation(engine::Quat::identity);
    block->SelectClosest(junction);
    Junction* selected = block->Selected();
    if (!selected) return;

    const Vector3 target_position = junction->GetPosition(ESpaceType::World);
    snapPoint = target_position - selected->GetPosition(ESpaceType::Local);
    const Vector3 axis = CalcAxis(junction->Normal(), selected->Normal());
    // The normals must end up opposed, so the angle is taken to the reversed target normal: two up
    // normals give 180 degrees, an up and a down normal give 0.
    const float angle = engine::Vec3::Angle(selected->Normal(), -junction->Normal());
    snapRotation = engine::Quat::Euler(axis * angle);
    // The block's origin swings about the target point by the same turn, which keeps the junctions
    // together. With the target at (0, 1, 0), the local junction at (0, -0.5, 0) and both normals
    // down, the origin goes from (0, 1.5, 0) to (0, 0.5, 0).
    snapPoint = target_position + snapRotation * (snapPoint - target_position);

    if (engine::Vec3::Equal(t->position(), snapPoint) && engine::Quat::Equal(t->rotation(), snapRotation)) return;

    t->set_rotation(snapRotation);
    t->set_position(snapPoint);
    // These turns need the final position set first, because they pivot on the junction's world
    // position; turning about its normal there leaves the contact point in place.
    for (int i = 0; i < rotationBackup; ++i)
        t->RotateAround(selected->GetPosition(ESpaceType::World), selected->Normal(), 90.0f);
    Post(this, EventNames::OnToolItemUpdate, block);
}

void ConstructionTool::Rotate() {
    JunctionManager* block = item.get();
    if (!block) return;
    if (Junction* selected = block->Selected())
        block->transform()->RotateAround(selected->GetPosition(ESpaceType::World), selected->Normal(), 90.0f);
    // Four quarter turns make a full one, so the count wraps from 3 to 0 and a snap replays at
    // most three.
    rotationBackup = (rotationBackup + 1) % 4;
    Post(this, EventNames::OnToolItemUpdate, block);
}

void ConstructionTool::RotatePoint() {
    if (JunctionManager* block = item.get()) block->SelectNext();
    junctionBackup = nullptr;
    rayPointBackup = engine::Vec3::zero;
}

void ConstructionTool::Use() {
    if (!isBuildAllow) return;
    // The block is read before the slot is emptied, so listeners to the construct event find the
    // tool already without it.
    JunctionManager* placed = item.get();
    set_Item(nullptr);
    snapPoint = engine::Vec3::zero;
    Post(this, EventNames::OnBlockConstruct, placed);
}

void ConstructionTool::Clear() {
    set_Item(nullptr);
    snapPoint = engine::Vec3::zero;
}
