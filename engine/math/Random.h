#pragma once
// The world's seeded random generator. Integer ranges exclude the upper end, float ranges
// include it; a range given upside down is swapped for floats and yields min for integers
// (as the usual engine does for min >= max).
#include <cstdint>
#include <random>

#include "engine/math/Math.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();                 // [0, 1]
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();
    static std::mt19937& generator();
};

}  // namespace engine
