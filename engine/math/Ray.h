#pragma once
// A ray: an origin and a direction of unit length. Making one normalises the direction; a zero or
// non-finite direction is kept as given, and the physics queries refuse such a ray with a log line.
#include <cmath>

#include "engine/math/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vector3& from, const Vector3& dir) : origin(from), direction(dir) {
        float length = glm::length(dir);
        if (std::isfinite(length) && length > 1e-12f) direction = dir / length;
    }
    // The point `distance` metres along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
