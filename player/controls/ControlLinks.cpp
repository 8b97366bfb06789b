/*
 * Checks pointer and hook before each call, since an empty std::function throws when called.
 */
#include "player/controls/ControlLinks.h"

bool ControlLinks::IsRaftBlock(const engine::Collider* collider) {
    return collider && isRaftBlock && isRaftBlock(collider);
}

bool ControlLinks::IsLadder(const engine::GameObject* object) {
    return object && isLadder && isLadder(object);
}
