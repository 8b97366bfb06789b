/*
 * Reads and adjusts the clock held by the runtime; nothing is stored here. During a fixed step
 * deltaTime and time answer with the fixed values, so the same game code works in either kind of
 * update. Setters write through the reference from clock() once the value passes its check.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeBookkeeping.h"
#include "engine/log/Log.h"

namespace engine {

static auto& clock() { return RuntimeBookkeeping::clock(); }

float Time::deltaTime() { return Runtime::Get().inFixedStep() ? clock().fixedDeltaTime : clock().deltaTime; }
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }
void Time::set_fixedDeltaTime(float seconds) {
    // Written as a negated range test so that NaN, for which both comparisons fail, is refused as
    // well; 0 is refused and 1 accepted.
    if (!(seconds > 0.0f && seconds <= 1.0f)) {
        Log::Warning("Time.fixedDeltaTime must lie in (0, 1]; kept " + std::to_string(clock().fixedDeltaTime));
        return;
    }
    clock().fixedDeltaTime = seconds;
}
float Time::timeScale() { return clock().timeScale; }
void Time::set_timeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("Time.timeScale must be a finite value of zero or more");
        return;
    }
    clock().timeScale = scale;
}
float Time::time() { return static_cast<float>(Runtime::Get().inFixedStep() ? clock().fixedTime : clock().time); }
double Time::timeAsDouble() { return clock().time; }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(clock().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(clock().realtime); }
float Time::maximumDeltaTime() { return clock().maximumDeltaTime; }
void Time::set_maximumDeltaTime(float seconds) {
    // Unlike the setters above, a bad value is dropped without a log line.
    if (std::isfinite(seconds) && seconds > 0.0f) clock().maximumDeltaTime = seconds;
}
int Time::frameCount() { return clock().frameCount; }
bool Time::inFixedTimeStep() { return Runtime::Get().inFixedStep(); }

}  // namespace engine
