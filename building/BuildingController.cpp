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

bool HasActiveCollider(const IBlock* block) {
    const engine::Component* c = AsComponent(block);
    if (!c) return false;
    for (const engine::Collider* collider : c->gameObject()->GetComponents<engine::Collider>())
        if (collider->isActiveAndEnabled()) return true;
    return false;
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
    boxes_.clear();
    index_.clear();
    baseBlocks_ = 0;
    bounds = engine::Bounds();
    boundsStale_ = false;
    for (IBlock* block : gameObject()->GetComponentsInChildren<IBlock>()) {
        Append(block);
        bounds.Encapsulate(BlockBounds(block));
        if (!HasActiveCollider(block)) boundsPending_ = true;
    }
}

void BuildingController::Start() {
    // A root made active together with its blocks wakes before their colliders join the world,
    // so the box is grown once more when they are all there.
    if (boundsPending_) {
        boundsPending_ = false;
        bounds = engine::Bounds();
        for (size_t i = 0; i < blocks.size(); ++i) {
            boxes_[i] = BlockBounds(blocks[i].get());
            bounds.Encapsulate(boxes_[i]);
        }
    }
}

void BuildingController::Append(IBlock* block) {
    index_[block] = blocks.size();
    blocks.emplace_back(block);
    boxes_.push_back(BlockBounds(block));
    if (IsBaseBlock(block)) ++baseBlocks_;
}

bool BuildingController::Drop(IBlock* block) {
    auto found = index_.find(block);
    if (found == index_.end()) return false;
    if (IsBaseBlock(block)) --baseBlocks_;
    // The last block takes the removed one's place, so removal needs no shift of the list.
    const size_t at = found->second;
    index_.erase(found);
    if (at + 1 != blocks.size()) {
        blocks[at] = blocks.back();
        boxes_[at] = boxes_.back();
        index_[blocks[at].get()] = at;
    }
    blocks.pop_back();
    boxes_.pop_back();
    return true;
}

void BuildingController::AfterRemoval() {
    if (blocks.empty()) {
        engine::Destroy(gameObject());
        return;
    }
    boundsStale_ = true;
}

const engine::Bounds& BuildingController::Bounds() const {
    if (boundsStale_) RebuildBounds();
    return bounds;
}

void BuildingController::AddBlocks(std::span<IBlock* const> added) {
    engine::Transform* root = transform();
    for (IBlock* block : added) {
        engine::Component* c = AsComponent(block);
        if (!c || Contains(block)) continue;
        c->transform()->SetParent(root);
        Append(block);
        if (!boundsStale_) bounds.Encapsulate(boxes_.back());
    }
}

void BuildingController::TransferBlocks(std::span<IBlock* const> moved, BuildingController& to) {
    if (&to == this) return;
    std::vector<IBlock*> taken;
    taken.reserve(moved.size());
    for (IBlock* block : moved)
        if (Drop(block)) taken.push_back(block);
    to.AddBlocks(taken);
    AfterRemoval();
}

void BuildingController::RemoveBlocks(std::span<IBlock* const> removed) {
    for (IBlock* block : removed)
        if (Drop(block))
            if (engine::Component* c = AsComponent(block)) c->transform()->SetParent(nullptr);
    AfterRemoval();
}

void BuildingController::RebuildBounds() const {
    boundsStale_ = false;
    if (boxes_.empty()) return;
    bounds = engine::Bounds(boxes_.front().center, engine::Vec3::zero);
    for (const engine::Bounds& box : boxes_) bounds.Encapsulate(box);
}

bool BuildingController::Contains(const IBlock* block) const {
    // The handle is checked too: a block destroyed behind the building's back leaves its address
    // free for a new one.
    auto found = index_.find(block);
    return found != index_.end() && blocks[found->second].get() == block;
}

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
