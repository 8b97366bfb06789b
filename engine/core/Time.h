#pragma once
// The game clock. deltaTime is the scaled time of the current frame (fixedDeltaTime inside
// FixedUpdate); time counts scaled seconds since the start; unscaled values ignore timeScale;
// realtimeSinceStartup is wall time in the window and simulated time when headless, where the
// clock steps exactly. A frame's time step is capped at maximumDeltaTime, as engines do, so a
// stall never turns into one huge step.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float seconds);   // refused (logged) unless in (0, 1]
    static float timeScale();
    static void set_timeScale(float scale);          // negative or non-finite values are refused
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static float maximumDeltaTime();
    static void set_maximumDeltaTime(float seconds);
    static int frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
