#pragma once
// A ground anchor on which a building can be started. Without a designer-set junction it makes
// its own, which follows the aimed point cell by cell ("dynamic"). The anchor remembers the
// building that stands on it; once that building is gone the anchor is free again.
#include <any>
#include <vector>

#include "building/IJunctionObject.h"
#include "building/Junction.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class BuildingController;
class JunctionManager;

class GroundJunctionObject : public engine::Component, public IJunctionObject {
public:
    engine::Ref<::Junction> junction;           // designer-set, or made when created
    bool OnlyOne = false;                       // a generated anchor takes one building only
    engine::Ref<engine::GameObject> visual;     // marker shown while nothing stands on the anchor
    engine::Ref<BuildingController> controller; // the building standing on the anchor
    bool isGenerated = false;
    bool isDynamic = false;
    bool isConstructed = false;                 // kept for the stored layout; not used

    // Makes the junction when none was set (a child "Junction"), and subscribes to
    // "TOOLEVENT-CONSTRUCT".
    void Awake() override;
    // Shows the marker exactly while no building stands on the anchor.
    void Update() override;

    ::JunctionManager* JunctionManager() const override { return nullptr; }
    bool IsGroundAnchor() const override { return true; }
    // The junction to snap to when the player aims at `point`: the designer-set one; none for a
    // generated anchor that already carries its one building; otherwise the own junction moved
    // to the grid cell of `point`.
    ::Junction* Junction(const engine::Vector3& point);
    ::Junction* ForceGetJunction() const { return junction.get(); }

    // A block was placed (its junction manager): when it is linked to this anchor and no
    // building stands here yet, its building becomes the anchor's. The building manager calls
    // this after it has linked and parented the block, so the event's handler order does not
    // matter; the event's own handler does the same and is harmless when it runs first.
    void BlockConstructed(::JunctionManager* placed);
    // Every live anchor whose building is `from` now stands under `to` (a merge took `from` in).
    static void BuildingMerged(const BuildingController* from, BuildingController* to);
    void OnConstruct(engine::Component* sender, const std::any& param);
    // Every anchor that has woken and is not yet destroyed (inactive ones and those being
    // destroyed included: the caller skips them as a scene search would).
    static std::vector<GroundJunctionObject*> AwakeAnchors();

private:
    static std::vector<engine::Ref<GroundJunctionObject>>& Anchors();
    void set_IsGenerated(bool value);
    bool visualShown_ = true;
    bool visualSettled_ = false;
};
