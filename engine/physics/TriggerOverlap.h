#pragma once
// Private to engine/physics: the cheap overlap test behind trigger pairs. A trigger only needs to
// know whether two shapes touch, not where or how deep, so box pairs (the drifting resources, the
// sea's volumes, the raft's blocks and junctions) skip Bullet's contact generation entirely.
#include <LinearMath/btTransform.h>

namespace engine::physics_detail {

// True when two boxes, each given by its pose and half extents, overlap or lie within
// `tolerance` of each other along every separating axis.
bool BoxesTouch(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB,
                float tolerance);

}  // namespace engine::physics_detail
