#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/Frontend.h"
#include "app/Leaving.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
constexpr double kStep = 1.0 / 60.0;
constexpr double kDefaultSeconds = 60.0;
}  // namespace

int RunHeadless(const Options& o) {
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
    while (frames < frameLimit && !engine::Application::quitRequested()) {
        rt.Step(kStep);
        ++frames;
        if (app::TerminationRequested()) {
            app::SaveBeforeLeaving();
            break;
        }
    }
    double wall = std::chrono::duration<double>(clock::now() - start).count();
    engine::PlayerPrefs::Flush();
    std::printf("headless: %lld frames, %.1f simulated seconds, %.2f wall seconds, scene \"%s\"\n", frames,
                double(frames) * kStep, wall, engine::SceneManager::activeSceneName().c_str());
    return 0;
}
