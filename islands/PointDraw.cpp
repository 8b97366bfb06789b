/*
 * Picks random spawn points without repeats. Drawing and counting both go through Free, so they
 * agree on what is left, and the caller's `taken` list is the only memory between draws.
 */
#include "islands/PointDraw.h"

#include <algorithm>

#include "engine/math/Random.h"

using namespace engine;

namespace islands {

namespace {

std::vector<GameObject*> Free(const Points& candidates, const Points& taken) {
    std::vector<GameObject*> free;
    for (const auto& c : candidates) {
        GameObject* point = c.get();
        if (!point) continue;
        bool used = std::any_of(taken.begin(), taken.end(), [&](const auto& t) { return t.get() == point; });
        // A point listed twice is kept once, so its chance is not doubled: candidates A, B, A with
        // B taken leave just A.
        bool listed = std::find(free.begin(), free.end(), point) != free.end();
        if (!used && !listed) free.push_back(point);
    }
    return free;
}

}  // namespace

GameObject* DrawFreePoint(const Points& candidates, Points& taken, std::mt19937* rng) {
    std::vector<GameObject*> free = Free(candidates, taken);
    if (free.empty()) return nullptr;
    const int n = static_cast<int>(free.size());
    // The distribution includes its upper bound, hence n - 1: three free points give picks 0 to 2.
    const int pick = rng ? std::uniform_int_distribution<int>(0, n - 1)(*rng) : Random::Range(0, n);
    GameObject* point = free[static_cast<size_t>(pick)];
    taken.emplace_back(point);
    return point;
}

int FreePoints(const Points& candidates, const Points& taken) {
    return static_cast<int>(Free(candidates, taken).size());
}

}  // namespace islands
