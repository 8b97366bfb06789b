#include "engine/render/WorldBounds.h"

#include <cmath>

namespace engine {

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    // The extents of a turned box along each world axis are the sums of the absolute matrix
    // entries times the local extents (Arvo's method), so no loop over the corners is needed.
    Vector3 center = Vector3(m * Vector4(local.center, 1.0f));
    Vector3 extents(0);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) extents[row] += std::fabs(m[col][row]) * local.extents[col];
    return Bounds(center, extents * 2.0f);
}

}  // namespace engine
