#pragma once
// The tool that removes blocks: it holds the aimed block while that block may be removed, and
// `Use` hands it to the building manager with "TOOLEVENT-DESTRUCT".
#include "building/construction/IBuildingTool.h"
#include "engine/core/Component.h"

class DestructionTool : public engine::Component, public IStaticBuildingTool {
public:
    engine::Ref<engine::GameObject> item;

    engine::GameObject* Item() const { return item.get(); }
    // Holds the hit object when it is a removable block, else nothing; each change posts
    // "TOOLEVENT-ITEMCHANGE" with the new item (a GameObject*, null for none).
    void RayUpdate(const engine::Ray& ray, const engine::RaycastHit& hit) override;
    // Posts "TOOLEVENT-DESTRUCT" with the held block and lets go of it; nothing without one.
    void Use() override;
    void Clear() { item = nullptr; }
};
