#pragma once
// A kill zone below the raft: blocks and buildings that fall into it are destroyed. Anything
// else in it (the swimming player, the hook, drifting resources) is left alone.
#include "engine/core/Component.h"

class BlockDestroyer : public engine::Component {
public:
    void OnTriggerStay(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Destroys the block or building `object` belongs to; returns false (and destroys nothing)
    // when it is part of neither.
    static bool DestroyBuildingPart(engine::GameObject* object);
};
