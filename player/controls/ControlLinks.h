#pragma once
// Where the player's controls meet the raft-building subsystem, which marks raft blocks (their
// JunctionManager) and ladders (their LadderController). The building tools install these hooks
// when they are part of the game; while a hook is unset, nothing counts as a raft block or a
// ladder.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

struct ControlLinks {
    // Whether the collider belongs to a raft block that a swimming player can climb onto.
    static inline std::function<bool(const engine::Collider*)> isRaftBlock;
    // Whether the object (the collider's object the controller ran into) is a ladder.
    static inline std::function<bool(const engine::GameObject*)> isLadder;

    // The hook's answer; false for nullptr or while the hook is unset.
    static bool IsRaftBlock(const engine::Collider* collider);
    static bool IsLadder(const engine::GameObject* object);

    // Forgets both hooks (tests).
    static void Clear() {
        isRaftBlock = nullptr;
        isLadder = nullptr;
    }
};
