#pragma once
// The desktop window's event loop around a stepped scene, for tests that feed it SDL events made
// by hand or queued by SDL: events are routed as the window routes them, then one frame runs.
#include <SDL.h>

#include "app/window/PointerLock.h"
#include "app/window/SdlInput.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "tests/support/SceneFixture.h"

namespace e2e {

inline constexpr int kWidth = 1280, kHeight = 720;

// A key going down or coming up, as SDL hands it on.
inline SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

struct WindowLoop {
    explicit WindowLoop(app::ArrowKeys arrows = app::ArrowKeys::Walk) : input(arrows) {}
    void Send(const SDL_Event& e) { app::RouteInputEvent(e, kHeight, input, pointer); }
    // Runs one frame as the window does after its events.
    void Frame(testing_support::SceneFixture& scene) {
        input.EndOfEvents(float(testing_support::SceneFixture::kFrame), kWidth, kHeight, Locked());
        scene.StepFrames(1);
        pointer.AfterFrame();
    }
    static bool Locked() { return engine::Cursor::lockState() == engine::CursorLockMode::Locked; }

    app::SdlInput input;
    app::PointerLock pointer;
};

// Leaves the shared cursor and input state as a fresh process has them, before and after a test.
struct CleanCursor {
    CleanCursor() { Reset(); }
    ~CleanCursor() { Reset(); }
    static void Reset() {
        engine::Cursor::set_lockState(engine::CursorLockMode::None);
        engine::Cursor::set_visible(true);
        engine::InputFeed::ResetAll();
    }
};

}  // namespace e2e
