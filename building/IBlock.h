#pragma once
// A raft block. Every block is a component as well.
class IBlock {
public:
    virtual ~IBlock() = default;
    // Some junction of the block is linked to a ground anchor.
    virtual bool IsGrounded() const = 0;
    // The player may remove the block with the destruction tool.
    virtual bool IsDestructable() const = 0;
};
