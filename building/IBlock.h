#pragma once
// A raft block. Every block is a component as well.
#include <cstddef>

class BuildingController;

class IBlock {
public:
    virtual ~IBlock() = default;
    // Some junction of the block is linked to a ground anchor.
    virtual bool IsGrounded() const = 0;
    // The player may remove the block with the destruction tool.
    virtual bool IsDestructable() const = 0;

private:
    // Where the block sits in its building's list, kept by the building: a block moves between
    // buildings without a search of either list. Only compared, never followed: the building
    // checks its own list at `place_` before it believes them.
    friend class BuildingController;
    const BuildingController* building_ = nullptr;
    size_t place_ = 0;
};
