#include "building/BuildingController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr const char* kBaseBlockName = "BaseWoodBlock";

engine::Component* AsComponent(const IBlock* block) {
    return block ? dynamic_cast<engine::Component*>(const_cast<IBlock*>(block)) : nullptr;
}
bool IsBaseBlock(const IBlock* block) {
    const engine::Component* c = AsComponent(block);
    return c && c->gameObject()->name() == kBaseBlockName;
}
}  // namespace

engine::Bounds BlockBounds(const IBlock* block) {
    const engine::Component* c = AsComponent(block);
    if (!c) return {};
    // The block's own colliders: its junctions' face boxes on the children do not count.
    bool any = false;
    engine::Bounds box;
    for (const engine::Collider* collider : c->gameObject()->GetComponents<engine::Collider>()) {
        if (!collider->isActiveAndEnabled()) continue;
        if (!any) box = collider->bounds();
        else box.Encapsulate(collider->bounds());
        any = true;
    }
    return any ? box : engine::Bounds(c->transform()->position(), engine::Vec3::zero);
}

void BuildingController::Awake() {
    blocks.clear();
    index_.clear();
    baseBlocks_ = 0;
    bounds = engine::Bounds();
    for (IBlock* block : gameObject()->GetComponentsInChildren<IBlock>()) {
        Append(block);
        bounds.Encapsulate(BlockBounds(block));
    }
}

void BuildingController::Append(IBlock* block) {
    index_[block] = blocks.size();
    blocks.emplace_back(block);
    if (IsBaseBlock(block)) ++baseBlocks_;
}

void BuildingController::AddBlocks(std::span<IBlock* const> added) {
    engine::Transform* root = transform();
    for (IBlock* block : added) {
        engine::Component* c = AsComponent(block);
        if (!c || Contains(block)) continue;
        Append(block);
        c->transform()->SetParent(root);
        bounds.Encapsulate(BlockBounds(block));
    }
}

void BuildingController::RemoveBlocks(std::span<IBlock* const> removed) {
    for (IBlock* block : removed) {
        auto found = index_.find(block);
        if (found == index_.end()) continue;
        if (engine::Component* c = AsComponent(block)) c->transform()->SetParent(nullptr);
        if (IsBaseBlock(block)) --baseBlocks_;
        // The last block takes the removed one's place, so removal needs no shift of the list.
        const size_t at = found->second;
        index_.erase(found);
        if (at + 1 != blocks.size()) {
            blocks[at] = blocks.back();
            index_[blocks[at].get()] = at;
        }
        blocks.pop_back();
    }
    if (blocks.empty()) {
        engine::Destroy(gameObject());
        return;
    }
    RebuildBounds();
}

void BuildingController::RebuildBounds() {
    bool first = true;
    for (const auto& ref : blocks) {
        const IBlock* block = ref.get();
        if (!block) continue;
        const engine::Bounds box = BlockBounds(block);
        if (first) bounds = engine::Bounds(box.center, engine::Vec3::zero);
        bounds.Encapsulate(box);
        first = false;
    }
}

bool BuildingController::Contains(const IBlock* block) const { return index_.count(block) != 0; }

bool BuildingController::CheckGround() {
    for (const auto& ref : blocks)
        if (const IBlock* block = ref.get(); block && block->IsGrounded()) return true;
    if (!GetComponent<engine::Rigidbody>()) AddComponent<engine::Rigidbody>();
    falling_ = true;
    return false;
}

void BuildingController::StopFalling() {
    falling_ = false;
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) engine::DestroyImmediate(body);
}

bool BuildingController::Check() const { return transform()->childCount() == 0; }
