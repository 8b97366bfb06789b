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
    for (const auto& ref : blocks)
        if (IBlock* b = ref.get(); b && b->building_ == this) b->building_ = nullptr;
    blocks.clear();
    kept_.clear();
    bases_.clear();
    bounds = engine::Bounds();
    boundsStale_ = false;
    for (IBlock* block : gameObject()->GetComponentsInChildren<IBlock>()) {
        Append(block);
        bounds.Encapsulate(kept_.back().box);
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
            kept_[i].box = BlockBounds(blocks[i].get());
            bounds.Encapsulate(kept_[i].box);
        }
    }
}

void BuildingController::Append(IBlock* block) {
    const engine::Component* c = AsComponent(block);
    Append(engine::Ref<IBlock>(block), Kept{BlockBounds(block), block, c ? c->transform() : nullptr, IsBaseBlock(block)});
}

void BuildingController::Append(const engine::Ref<IBlock>& ref, const Kept& kept) { Append(ref, ref.get(), kept); }

void BuildingController::Append(const engine::Ref<IBlock>& ref, IBlock* block, const Kept& kept) {
    block->building_ = this;
    block->place_ = blocks.size();
    blocks.push_back(ref);
    kept_.push_back(kept);
    if (kept.base) bases_.push_back(ref);
}

bool BuildingController::Drop(IBlock* block, Kept* kept) {
    if (!Contains(block)) return false;
    if (kept) *kept = kept_[block->place_];
    DropAt(block->place_);
    return true;
}

void BuildingController::DropAt(size_t at) {
    IBlock* block = kept_[at].block;
    if (kept_[at].base) std::erase_if(bases_, [&](const engine::Ref<IBlock>& b) { return b.get() == block; });
    block->building_ = nullptr;
    // The last block takes the removed one's place, so removal needs no shift of the list.
    if (at + 1 != blocks.size()) {
        blocks[at] = blocks.back();
        kept_[at] = kept_.back();
        if (IBlock* last = blocks[at].get()) last->place_ = at;
    }
    blocks.pop_back();
    kept_.pop_back();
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
        if (!boundsStale_) bounds.Encapsulate(kept_.back().box);
    }
}

void BuildingController::TransferBlocks(std::span<IBlock* const> moved, BuildingController& to) {
    if (&to == this) return;
    std::vector<engine::Transform*> children;
    children.reserve(moved.size());
    to.blocks.reserve(to.blocks.size() + moved.size());
    to.kept_.reserve(to.kept_.size() + moved.size());
    // The callers' pointers are live, so the lists are asked by address: a handle lookup per
    // block would read the object table all over for a large split.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < moved.size(); ++i) {
        if (i + kAhead < moved.size() && moved[i + kAhead]) __builtin_prefetch(moved[i + kAhead]);
        IBlock* block = moved[i];
        if (!block || to.Holds(block)) continue;
        if (!Holds(block)) {
            to.AddBlocks(std::span<IBlock* const>(&block, 1));   // not one of ours: as AddBlocks would
            continue;
        }
        // The list's last entry fills each freed place, so the entries near the end, and the
        // blocks they name, are read next.
        if (blocks.size() > kAhead) {
            blocks[blocks.size() - kAhead].prefetch();
            __builtin_prefetch(kept_[kept_.size() - kAhead].block);   // never followed if stale
        }
        if (i + kAhead / 2 < moved.size())
            if (const IBlock* next = moved[i + kAhead / 2]; next && next->building_ == this && next->place_ < kept_.size())
                __builtin_prefetch(&kept_[next->place_]);
        const size_t at = block->place_;
        const engine::Ref<IBlock> ref = blocks[at];
        const Kept kept = kept_[at];
        DropAt(at);
        to.Append(ref, block, kept);   // the caller's pointer is live: no handle to read
        if (kept.transform) children.push_back(kept.transform);
        if (!to.boundsStale_) to.bounds.Encapsulate(kept.box);
    }
    to.transform()->AdoptChildren(children);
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
    if (kept_.empty()) return;
    bounds = engine::Bounds(kept_.front().box.center, engine::Vec3::zero);
    for (const Kept& k : kept_) bounds.Encapsulate(k.box);
}

bool BuildingController::Contains(const IBlock* block) const {
    // The handle is checked too: a block destroyed behind the building's back leaves its address
    // free for a new one.
    return block && block->building_ == this && block->place_ < blocks.size() && blocks[block->place_].get() == block;
}

bool BuildingController::CheckGround() {
    for (const auto& ref : blocks)
        if (const IBlock* block = ref.get(); block && block->IsGrounded()) return true;
    Fall();
    return false;
}

void BuildingController::Fall() {
    if (!GetComponent<engine::Rigidbody>()) AddComponent<engine::Rigidbody>();
    falling_ = true;
}

void BuildingController::StopFalling() {
    falling_ = false;
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) engine::DestroyImmediate(body);
}

bool BuildingController::Check() const { return transform()->childCount() == 0; }
