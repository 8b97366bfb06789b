/*
 * Keeps colour keys sorted by time and blends between the two around a requested time.
 */
#include "engine/particles/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

Gradient::Gradient(std::vector<GradientKey> keys) { SetKeys(std::move(keys)); }

Gradient Gradient::Between(const Vector4& from, const Vector4& to) { return Gradient({{0.0f, from}, {1.0f, to}}); }

void Gradient::SetKeys(std::vector<GradientKey> keys) {
    for (auto& k : keys) k.time = std::isfinite(k.time) ? Mathf::Clamp01(k.time) : 0.0f;
    // A stable sort keeps keys of equal time in the order given, so two keys at 0.5 make a sharp
    // step from the first colour to the second.
    std::stable_sort(keys.begin(), keys.end(), [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

Vector4 Gradient::Evaluate(float time) const {
    if (keys_.empty()) return {1, 1, 1, 1};
    float t = std::isfinite(time) ? Mathf::Clamp01(time) : 0.0f;
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    // The returns above leave t strictly between first and last key, so `next` has a neighbour
    // before it. Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const GradientKey& k) { return v < k.time; });
    const GradientKey& b = *next;
    const GradientKey& a = *(next - 1);
    float span = b.time - a.time;
    float f = span > 0 ? (t - a.time) / span : 1.0f;
    return a.color + (b.color - a.color) * f;
}

}  // namespace engine
