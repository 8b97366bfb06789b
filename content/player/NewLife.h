#pragma once
// A new life starts with the hook in the inventory. The player record says whether a start is a
// new life (its isRespawning flag, true in a fresh record); the inventory's first frame has to
// have run, so the hook is handed over on the first frame after it.
#include "engine/core/Component.h"

namespace content {

class NewLifeKit : public engine::Component {
public:
    void Update() override;
};

// Adds the kit to the scene (the ocean scene, where every life starts).
void BuildNewLifeKit();

}  // namespace content
