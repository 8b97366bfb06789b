#pragma once
// A raft block: a junction owner whose junction manager sits on the same object.
#include "building/IBlock.h"
#include "building/IJunctionObject.h"
#include "building/JunctionManager.h"
#include "engine/core/Component.h"

class SimpleBuildingBlock : public engine::Component, public IBlock, public IJunctionObject {
public:
    bool isDestructable = true;   // cleared for blocks the player may not remove

    void Awake() override;
    void Start() override;

    bool IsDestructable() const override { return isDestructable; }
    // Some junction is attached to a junction owned by a ground anchor.
    bool IsGrounded() const override;
    ::JunctionManager* JunctionManager() const override;

private:
    mutable engine::Ref<::JunctionManager> junctionManager;
};
