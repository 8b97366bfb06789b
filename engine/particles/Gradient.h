#pragma once
// A colour gradient over [0, 1]: keys of an RGBA colour at a time, blended linearly between
// neighbours and held flat before the first key and after the last. With no keys it is white.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct GradientKey {
    float time = 0.0f;                 // 0 to 1
    Vector4 color{1, 1, 1, 1};         // red, green, blue, alpha in [0, 1]
};

class Gradient {
public:
    Gradient() = default;
    // Keys in any order; they are sorted by time, and times are clamped to [0, 1].
    explicit Gradient(std::vector<GradientKey> keys);
    // The usual two-key gradient from `from` at 0 to `to` at 1.
    static Gradient Between(const Vector4& from, const Vector4& to);

    void SetKeys(std::vector<GradientKey> keys);
    const std::vector<GradientKey>& keys() const { return keys_; }
    Vector4 Evaluate(float time) const;   // time clamped to [0, 1]

private:
    std::vector<GradientKey> keys_;
};

}  // namespace engine
