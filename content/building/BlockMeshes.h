#pragma once
// Block looks made of coloured boxes merged into one mesh per block kind, so that a raft of many
// blocks costs one draw per block rather than one per plank. The colours live in the vertices;
// the block's material stays white, which lets the construction preview tint the whole block
// by swapping that one material.
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Mesh;
}

namespace content {

struct BoxPart {
    engine::Vector3 center;
    engine::Vector3 size;
    engine::Vector4 color;
    engine::Vector3 euler{0, 0, 0};   // turn of the box about its own centre, in degrees
};

// One mesh holding every part, in the block's own space.
std::shared_ptr<engine::Mesh> MergeBoxes(const char* name, const std::vector<BoxPart>& parts);

}  // namespace content
