#pragma once
// A building: a root object whose children are blocks connected through their junctions, with the
// box around their colliders. Each block knows its place in the list, so Contains, removals and
// moves to another building do not walk the list.
#include <span>
#include <vector>

#include "building/IBlock.h"
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

class BuildingController : public engine::Component {
public:
    bool destroyOnDrop = true;   // a fallen building is destroyed
    float destroyTime = 3.0f;    // seconds after which a fallen building is destroyed

    // Takes every block on the root and its descendants and grows the box around them.
    void Awake() override;
    // Grows the box again when the blocks' colliders were not yet in the world at Awake.
    void Start() override;

    const std::vector<engine::Ref<IBlock>>& Blocks() const { return blocks; }
    engine::Vector3 Center() const { return Bounds().center; }
    engine::Vector3 Size() const { return Bounds().size(); }
    const engine::Bounds& Bounds() const;

    // Appends the blocks, makes each a child of the root and grows the box.
    void AddBlocks(std::span<IBlock* const> added);
    // Makes each block a root object and drops it from the list; destroys the root when no block
    // is left, otherwise rebuilds the box from the blocks that remain.
    void RemoveBlocks(std::span<IBlock* const> removed);
    bool Contains(const IBlock* block) const;
    // RemoveBlocks followed by `to`.AddBlocks, with the blocks going straight from this root to
    // the other in one move, and their boxes going with them: a split costs what it moves.
    void TransferBlocks(std::span<IBlock* const> moved, BuildingController& to);
    // True when some block is grounded; otherwise Fall() and false.
    bool CheckGround();
    // Gives the root a rigid body, so that the building falls.
    void Fall();
    // The root has no children left.
    bool Check() const;

    // How many of the blocks are named "BaseWoodBlock" (the raft's base block), and which.
    int BaseBlockCount() const { return static_cast<int>(bases_.size()); }
    const std::vector<engine::Ref<IBlock>>& BaseBlocks() const { return bases_; }
    // CheckGround gave the building a rigid body and it is falling.
    bool IsFalling() const { return falling_; }
    // Takes the rigid body away again (a falling building that was linked to once more).
    void StopFalling();

private:
    // What the building keeps of each block, beside `blocks`: its collider box when it joined
    // (the box is rebuilt after every removal, and blocks do not move within their building),
    // its transform (read only while the block's handle is live) and whether it is the base block.
    struct Kept {
        engine::Bounds box;
        IBlock* block = nullptr;   // the block itself, compared only: a live caller's pointer is
                                   // ours when this matches at its place
        engine::Transform* transform = nullptr;
        bool base = false;
    };
    void Append(IBlock* block);
    void Append(const engine::Ref<IBlock>& block, const Kept& kept);
    void Append(const engine::Ref<IBlock>& ref, IBlock* block, const Kept& kept);   // `block` is ref's, live
    bool Drop(IBlock* block, Kept* kept = nullptr);   // out of the list; false when it was not in it
    void DropAt(size_t at);
    // Contains for a pointer known to be live: no handle is looked up.
    bool Holds(const IBlock* block) const {
        return block->building_ == this && block->place_ < kept_.size() && kept_[block->place_].block == block;
    }
    void RebuildBounds() const;
    void AfterRemoval();

    std::vector<engine::Ref<IBlock>> blocks;
    std::vector<Kept> kept_;
    // Rebuilt when next read after a removal: a raft losing blocks one by one pays for the walk
    // over its boxes once, not per block.
    mutable engine::Bounds bounds;
    mutable bool boundsStale_ = false;
    std::vector<engine::Ref<IBlock>> bases_;   // the blocks of `blocks` named as the base block
    bool falling_ = false;
    bool boundsPending_ = false;   // some block's colliders were not in the world at Awake
};

// The box around a block's colliders (an empty box at the origin when it has none).
engine::Bounds BlockBounds(const IBlock* block);
