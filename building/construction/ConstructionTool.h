#pragma once
// The tool that places blocks. It moves its preview block (`Item`, the block's junction
// manager) onto the nearest free junction of the aimed block, or onto a ground anchor's grid
// cell, turned so that its own junction of the opposite type faces the target; the player's
// quarter turns are kept across re-snaps. `Use` hands the block to the building manager with
// "TOOLEVENT-CONSTRUCT" when placement is allowed.
//
// Points count as equal when their squared distance is below 1e-10 and rotations when the dot
// product of their quaternions exceeds 0.999999.
#include <any>

#include "building/IJunctionObject.h"
#include "building/Junction.h"
#include "building/JunctionManager.h"
#include "building/construction/IBuildingTool.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class ConstructionTool : public engine::Component, public IDynamicBuildingTool {
public:
    // How far from the tool an owner aimed at before stays the target while the aim slips off it.
    static constexpr float kKeepOwnerDistance = 2.0f;

    engine::Ref<JunctionManager> item;
    engine::Vector3 snapPoint{0, 0, 0};
    engine::Quaternion snapRotation{1, 0, 0, 0};
    bool isBuildAllow = true;
    engine::Vector3 rayPointBackup{0, 0, 0};
    engine::Ref<Junction> junctionBackup;
    int rotationBackup = 0;
    engine::Ref<IJunctionObject> otherBackup;

    JunctionManager* Item() const { return item.get(); }
    // Stores the block, forgets the last snap and the quarter turns, and posts
    // "TOOLEVENT-ITEMCHANGE" with it (null for none).
    void set_Item(JunctionManager* value);

    // Subscribes to "PREVIEWEVENT-BUILDALLOWEDSTATE" and "RAYCASTCOLLISION_NOT_FOUND".
    void Start() override;

    void RayUpdate(const engine::Ray& ray, const engine::RaycastHit& hit) override;
    // Places the block when allowed: the tool lets go of it and posts "TOOLEVENT-CONSTRUCT".
    void Use() override;
    // A quarter turn about the selected junction's normal, through that junction.
    void Rotate();
    // Selects the block's next junction; the next ray update snaps with it.
    void RotatePoint();
    void Clear();

    // The axis to turn a block about so that its junction's normal `currentNormal` comes to face
    // `otherNormal`: their cross product, or for parallel normals an axis across them
    // ((0, 0, 1) for up and down normals).
    static engine::Vector3 CalcAxis(const engine::Vector3& otherNormal, const engine::Vector3& currentNormal);

    void BuildAllowed(engine::Component* sender, const std::any& param);
    void RaycastNotFound(engine::Component* sender, const std::any& param);
};
