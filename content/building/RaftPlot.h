#pragma once
// The ocean scene's raft and what building on it needs: the building manager's object, which
// floats on the waves, with the raft "Plot" and the ground anchor under it (the Plot's direct
// children are the blocks, the base block "BaseWoodBlock" in the middle, which stands on the
// anchor), a ladder into the sea, the limit walls of the building area, the kill zone for fallen
// blocks below the raft, the building raycaster and the preview controller.
namespace engine {
class Transform;
}

namespace content {

// Foundations in the default raft (a 3 x 3 square).
inline constexpr int kDefaultRaftBlocks = 9;

// Builds a square raft of about `blocks` foundations (at least the base block) around the origin,
// its deck at kRaftDeckHeight, and returns the Plot.
engine::Transform* BuildRaftPlot(int blocks = kDefaultRaftBlocks);

}  // namespace content
