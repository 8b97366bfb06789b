#include "player/controls/ControlLinks.h"

#include "player/controls/GroundProxy.h"

bool ControlLinks::IsRaftBlock(const engine::Collider* collider) {
    if (!collider) return false;
    if (isRaftBlock) return isRaftBlock(collider);
    const GroundProxy* proxy = collider->GetComponent<GroundProxy>();
    return proxy && proxy->Type == GroundType::Plot;
}

bool ControlLinks::IsLadder(const engine::GameObject* object) {
    if (!object) return false;
    if (isLadder) return isLadder(object);
    for (const engine::GameObject* o = object; o; o = o->ParentObject())
        if (o->CompareTag(LadderTag)) return true;
    return false;
}
