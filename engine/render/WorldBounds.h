#pragma once
// World-space boxes of drawn things (the Bounds type itself is shared with physics).
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

// The axis-aligned box around `local` after transforming it by `matrix`.
Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& local);

}  // namespace engine
