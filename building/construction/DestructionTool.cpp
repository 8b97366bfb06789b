/*
 * Tracks the removable block under the aim and gives it up on use, reporting both by event.
 */
#include "building/construction/DestructionTool.h"

#include "building/IBlock.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"

void DestructionTool::RayUpdate(const engine::Ray&, const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider();
    engine::GameObject* aimed = collider ? collider->gameObject() : nullptr;
    // A steady aim ends here without a component lookup. Once Use or Clear has emptied the item,
    // the same aim counts as new.
    if (aimed == item.get()) return;
    IBlock* block = aimed ? aimed->GetComponent<IBlock>() : nullptr;
    engine::GameObject* next = block && block->IsDestructable() ? aimed : nullptr;
    // Moving from one unremovable object to another stays at null and posts nothing.
    if (next == item.get()) return;
    item = next;
    Post(this, EventNames::OnToolItemChange, next);
}

void DestructionTool::Use() {
    engine::GameObject* block = item.get();
    if (!block) return;
    Post(this, EventNames::OnBlockDestruct, block);
    item = nullptr;
}
