#pragma once
// Private to engine/physics: the checks every collider setter makes, with their log lines.
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Math.h"

namespace engine::physics_detail {

// False (with a log line) for a non-finite vector.
inline bool FiniteOrWarn(const Vector3& v, const std::string& what) {
    if (Mathf::IsFinite(v)) return true;
    Log::Warning(what + " must be finite; the old value stays");
    return false;
}

// The absolute value of a size, with a log line for a negative one; false for a non-finite one.
inline bool SizeOrWarn(float& v, const std::string& what) {
    if (!std::isfinite(v)) {
        Log::Warning(what + " must be finite; the old value stays");
        return false;
    }
    if (v < 0) {
        Log::Warning(what + " was negative; its absolute value is used");
        v = -v;
    }
    return true;
}

inline bool SizeOrWarn(Vector3& v, const std::string& what) {
    if (!FiniteOrWarn(v, what)) return false;
    if (v.x < 0 || v.y < 0 || v.z < 0) {
        Log::Warning(what + " was negative; its absolute value is used");
        v = glm::abs(v);
    }
    return true;
}

}  // namespace engine::physics_detail
