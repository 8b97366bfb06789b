/*
 * Plays the game without a window by stepping the runtime in a plain loop until a frame limit, a
 * quit request, a script's end or failure, or a termination request stops it. Each frame runs in a
 * fixed order: script events, the input's closing of the event batch, the game step, then the
 * pointer's follow-up. Preferences are flushed and a summary printed after the loop, whichever way
 * it ended.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/Frontend.h"
#include "app/Leaving.h"
#include "app/InputSource.h"
#include "app/window/PointerLock.h"
#include "app/window/SdlInput.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
constexpr double kStep = 1.0 / 60.0;
// Comes to 3600 frames at kStep.
constexpr double kDefaultSeconds = 60.0;
}  // namespace

int RunHeadless(const Options& o, app::InputSource* script) {
    using clock = std::chrono::steady_clock;
    engine::Application::set_isHeadless(true);
    // At least one frame: a run asked for a moment of game time still plays it. The command line
    // keeps --seconds small enough for the count to fit.
    long long frameLimit =
        o.frames ? *o.frames : std::max<long long>(1, std::llround((o.seconds ? *o.seconds : kDefaultSeconds) / kStep));
    if (!o.frames && !o.seconds)
        std::printf("headless: no --seconds or --frames given; running %.0f simulated seconds\n", kDefaultSeconds);
    engine::Runtime& rt = engine::Runtime::Get();
    auto start = clock::now();
    long long frames = 0;
    // A script is played through the window's input handling, on a screen of the window's size.
    app::SdlInput input(o.dev ? app::ArrowKeys::KeysOnly : app::ArrowKeys::Walk);
    app::PointerLock pointer;
    int status = 0;
    while (frames < frameLimit && !engine::Application::quitRequested()) {
        if (script) {
            const int width = engine::Screen::width(), height = engine::Screen::height();
            // The time is worked out from the frame count instead of being summed up, so rounding
            // errors do not pile up over a long run. Frame 0 plays at time 0, frame 90 at 1.5
            // seconds.
            if (!script->Feed(double(frames) * kStep, width, height, input, pointer)) {
                std::fprintf(stderr, "raft: %s %s\n", script->option(), script->error().c_str());
                status = 2;
                break;
            }
            input.EndOfEvents(float(kStep), width, height,
                              engine::Cursor::lockState() == engine::CursorLockMode::Locked);
        }
        rt.Step(kStep);
        pointer.AfterFrame();
        ++frames;
        // Tested after the step, so the frame in which the script quits is still played and
        // counted.
        if (script && script->quit()) break;
        if (app::TerminationRequested()) {
            app::SaveBeforeLeaving();
            break;
        }
    }
    double wall = std::chrono::duration<double>(clock::now() - start).count();
    engine::PlayerPrefs::Flush();
    std::printf("headless: %lld frames, %.1f simulated seconds, %.2f wall seconds, scene \"%s\"\n", frames,
                double(frames) * kStep, wall, engine::SceneManager::activeSceneName().c_str());
    return status;
}
