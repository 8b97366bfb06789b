#pragma once
// Where a spawner sits: the name of a scene object to look up and the spawner's offset from it.
#include <string>

#include "engine/math/Math.h"

struct SpawnerRelative {
    std::string relativeName;
    engine::Vector3 distance{0, 0, 0};

    const std::string& RelativeName() const { return relativeName; }
    const engine::Vector3& Distance() const { return distance; }
};
