#pragma once
// Where the player's controls meet the raft-building subsystem, which marks raft blocks (their
// JunctionManager) and ladders (their LadderController). The building tools install these hooks
// when they are part of the game; until then the controls recognise the markers the ocean scene
// puts on its own raft and ladder: a GroundProxy of kind Plot for a raft block, the tag "Ladder"
// on a ladder or one of its parents.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

struct ControlLinks {
    static constexpr const char* LadderTag = "Ladder";

    // Whether the collider belongs to a raft block that a swimming player can climb onto.
    static inline std::function<bool(const engine::Collider*)> isRaftBlock;
    // Whether the object (the collider's object the controller ran into) is a ladder.
    static inline std::function<bool(const engine::GameObject*)> isLadder;

    // The hook, or the fallback marker described above; false for nullptr.
    static bool IsRaftBlock(const engine::Collider* collider);
    static bool IsLadder(const engine::GameObject* object);

    // Forgets both hooks (tests).
    static void Clear() {
        isRaftBlock = nullptr;
        isLadder = nullptr;
    }
};
