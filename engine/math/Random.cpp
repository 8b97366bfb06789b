/*
 * Draws numbers, points and rotations from one shared generator, so the same seed and the same
 * order of calls repeat the same results, and an added draw shifts those after it.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937 g(12345u);
    return g;
}
void Random::InitState(uint32_t seed) { generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(generator());
}
float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    // The upper end is included: draw from [0, 1] with both ends reachable.
    uint32_t bits = generator()();
    // The divisor rounds to 2^32 as a float, and so do the largest draws, which makes t exactly 1
    // reachable.
    float t = static_cast<float>(bits) / 4294967295.0f;
    return a + (b - a) * t;
}
float Random::value() { return Range(0.0f, 1.0f); }
Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        float sq = Vec3::SqrMagnitude(v);
        // Rejecting points outside the ball keeps cube corners from being favoured.
        if (sq > 1e-6f && sq <= 1.0f) return v / std::sqrt(sq);
    }
}
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }
Vector2 Random::insideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // The square root spreads points evenly over the area.
    float r = std::sqrt(value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}
Quaternion Random::rotation() {
    Vector3 axis = onUnitSphere();
    return Quat::AngleAxis(Range(0.0f, 360.0f), axis);
}

}  // namespace engine
