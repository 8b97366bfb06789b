#pragma once
// A raft block: a junction owner whose junction manager sits on the same object. A block that
// carries a "Health" attribute is taken off the raft once its health runs out, as the
// destruction tool takes a block off: through the building manager, which unlinks it and lets
// what no longer holds on fall.
#include <string>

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
    // Listener on the block's own "Health": at 0 or below the block is removed.
    void HealthChanged(const std::string& attributeName, float currentValue);

private:
    mutable engine::Ref<::JunctionManager> junctionManager;
};
