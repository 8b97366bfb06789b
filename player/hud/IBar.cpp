/*
 * Checks its inputs before dividing, so 150 of 100 gives 1 and NaN gives 0.
 */
#include "player/hud/IBar.h"

#include <algorithm>
#include <cmath>

float BarFraction(float value, float maxValue) {
    if (!std::isfinite(value) || !std::isfinite(maxValue) || maxValue <= 0.0f)
        return 0.0f;
    return std::clamp(value / maxValue, 0.0f, 1.0f);
}
