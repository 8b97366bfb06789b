/*
 * Ties a block's health and ground contact to the junction manager on the same object. Start hooks
 * the health listener, which has the block removed once its health is spent, while the grounded
 * check looks at the partners of the block's own junctions. The manager reference is cached and
 * looked up again when it is found empty.
 */
#include "building/SimpleBuildingBlock.h"

#include "building/BuildingManager.h"
#include "engine/core/Find.h"
#include "player/AttributeController.h"

void SimpleBuildingBlock::Awake() { junctionManager = GetComponent<::JunctionManager>(); }

void SimpleBuildingBlock::Start() {
    if (!junctionManager) junctionManager = GetComponent<::JunctionManager>();
    if (auto* attributes = GetComponent<AttributeController>(); attributes && attributes->Contains("Health"))
        attributes->Subscribe("Health", OnAttributeChange(this, &SimpleBuildingBlock::HealthChanged), false);
}

void SimpleBuildingBlock::HealthChanged(const std::string&, float currentValue) {
    // A block already being destroyed ignores further changes, so it is not handed over for
    // removal twice.
    if (currentValue > 0 || gameObject()->isBeingDestroyed()) return;
    if (BuildingManager* manager = engine::FindObjectOfType<BuildingManager>()) {
        manager->DestructBlock(gameObject());
        return;
    }
    engine::Destroy(gameObject());
}

::JunctionManager* SimpleBuildingBlock::JunctionManager() const {
    // A block may be linked in the frame it was made, before its Start.
    if (!junctionManager) junctionManager = GetComponent<::JunctionManager>();
    return junctionManager.get();
}

bool SimpleBuildingBlock::IsGrounded() const {
    const ::JunctionManager* manager = JunctionManager();
    if (!manager) return false;
    for (const auto& ref : manager->junctions) {
        const Junction* junction = ref.get();
        if (!junction) continue;
        // Just direct partners count: a block held by a grounded neighbour, with no anchor link of
        // its own, gives false.
        const Junction* partner = junction->AttachedJunction();
        if (partner && partner->IsOwnedByGround()) return true;
    }
    return false;
}
