#pragma once
// A kill zone below the raft: blocks and buildings that fall into it are destroyed. Anything
// else in it (the swimming player, the hook, drifting resources) is left alone, and so is a
// construction preview (a block on the junction layer), which the tool still holds.
#include <cstdint>
#include <unordered_map>

#include "engine/core/Component.h"

class BlockDestroyer : public engine::Component {
public:
    void OnTriggerStay(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Destroys the block or building `object` belongs to; returns false (and destroys nothing)
    // when it is part of neither or is a construction preview.
    static bool DestroyBuildingPart(engine::GameObject* object);

private:
    // What an object in the zone belongs to: a building's root, a block, or nothing.
    struct Part {
        engine::GameObject* object = nullptr;
        bool building = false;
    };
    static Part FindPart(engine::GameObject* object);
    static bool DestroyPart(const Part& part);
    // The parts of the objects met so far. Flotsam drifting through the zone stays in it for
    // many steps, and the search up its parents would be repeated every step; the answers hold
    // until objects or components come or go or move in the hierarchy.
    std::unordered_map<const engine::GameObject*, Part> parts_;
    uint64_t partsVersion_ = 0;
};
