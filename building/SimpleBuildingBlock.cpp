#include "building/SimpleBuildingBlock.h"


void SimpleBuildingBlock::Awake() { junctionManager = GetComponent<::JunctionManager>(); }

void SimpleBuildingBlock::Start() {
    if (!junctionManager) junctionManager = GetComponent<::JunctionManager>();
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
        const Junction* partner = junction->AttachedJunction();
        if (partner && partner->IsOwnedByGround()) return true;
    }
    return false;
}
