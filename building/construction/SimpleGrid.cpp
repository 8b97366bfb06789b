/*
 * Cuts x and z back towards zero to a cell edge, then steps half a cell outwards.
 */
#include "building/construction/SimpleGrid.h"

#include <cmath>

namespace {
float CellCentre(float v, float s) {
    const float sign = v >= 0.0f ? 1.0f : -1.0f;
    // At s = 0.2, 0.25 gives 0.3 and -0.25 gives -0.3.
    return v - std::fmod(v, s) + sign * s / 2.0f;
}
}  // namespace

engine::Vector3 SimpleGrid::GetCell(const engine::Vector3& point) {
    return {CellCentre(point.x, CellSize), point.y, CellCentre(point.z, CellSize)};
}
