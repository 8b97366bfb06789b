#pragma once
// A kill zone below the raft: blocks and buildings that fall into it are destroyed. Anything
// else in it (the swimming player, the hook, drifting resources) is left alone, and so is a
// construction preview (a block on the junction layer), which the tool still holds.
#include "engine/core/Component.h"

class BlockDestroyer : public engine::Component {
public:
    void OnTriggerStay(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Destroys the block or building `object` belongs to; returns false (and destroys nothing)
    // when it is part of neither or is a construction preview.
    static bool DestroyBuildingPart(engine::GameObject* object);
};
