#pragma once
// Added to an object while it is previewed. It makes the object's collider a trigger (and, for
// a dynamic tool's preview, puts the object on the junction layer, so the building raycast and
// the overlap test pass through it) and decides whether the object may be placed where it is:
// not while a box of 0.7 of its collider's size, turned with the object, overlaps any collider
// outside layers 2 and 12, and not while it touches a building-limit wall.
//
// The limit flag follows the colliders that stay in the preview's trigger volume: each physics
// step takes all of them, and it clears in the step where the last wall leaves (or when no
// collider reports at all). A change of the flag settles the placement state at once, so
// sliding into a wall refuses placement without waiting for the preview to move again.
//
// Triggers report only with a rigid body on one side: the helper gives a dynamic tool's preview
// a kinematic one while previewing when it has none (a block aimed at in the raft gets none). When the helper goes (or Release is called), the
// object gets back its layer, its trigger flag and its own bodies.
#include <any>
#include <vector>

#include "building/Junction.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

class PreviewHelper : public engine::Component {
public:
    // Layers the overlap test leaves out: "Ignore Raycast" (the limit walls) and junctions.
    static constexpr int kIgnoredLayer = 2;
    static constexpr int kJunctionLayer = Junction::kJunctionLayer;
    static constexpr float kShrink = 0.7f;

    bool backupLayer = false;
    int sourceLayer = 0;
    bool isSourceTrigger = false;
    engine::Ref<engine::Collider> collider;
    bool isLimits = false;
    bool isIntersects = false;

    bool IsBuildAllow() const { return isBuildAllow; }
    // Stores the value and posts "PREVIEWEVENT-BUILDALLOWEDSTATE" with it, only on a change.
    void set_IsBuildAllow(bool value);

    // Prepares the object for `sender` (a building tool component, or null) and subscribes the
    // preview update to "TOOLEVENT-UPDATE".
    void Setup(engine::Component* sender);
    // Runs the preview update now.
    void ForceUpdate();
    // "TOOLEVENT-UPDATE": tests the shrunken box and settles IsBuildAllow.
    void PreviewUpdate(engine::Component* sender, const std::any& param);
    // Gives the object back what previewing changed; done once, also when the helper goes.
    void Release();

    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDestroy() override;

private:
    void Report(bool isWall);
    void SetLimits(bool value);

    bool isBuildAllow = true;
    bool released_ = false;
    bool setUp_ = false;
    engine::Ref<engine::Rigidbody> addedBody_;
    int step_ = 0;              // physics steps seen
    int reportStep_ = -1;       // the step of the last trigger report
    bool wallSeen_ = false;     // some report of reportStep_ came from a limit wall
};
