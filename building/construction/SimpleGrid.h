#pragma once
// The grid on which buildings are started on a ground anchor.
#include "engine/math/Math.h"

class SimpleGrid {
public:
    // Edge of a cell in metres. The equipment controller sets 0.2 when it is created; the grid
    // starts there too, so one read before any controller exists never divides by zero.
    static inline float CellSize = 0.2f;
    // The centre of the cell holding `point` in x and z; y unchanged. fmod keeps the sign of the
    // point, and a coordinate of 0 counts as positive.
    static engine::Vector3 GetCell(const engine::Vector3& point);
};
