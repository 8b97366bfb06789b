#pragma once
// Plays an input script (app/InputScript.h) into the game, frame by frame, as the window's events
// would arrive: keys, buttons, the pointer and the wheel go through the window's input handling
// (SdlInput with its pointer lock), touches go to the input model as a touch screen's would.
// Gamepad lines play on a pad of SDL's virtual joystick driver, plugged in at the first of them:
// its changes come back as SDL's own game-controller events and go the window's way too.
#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/InputSource.h"

namespace app {

class ScriptPlayer : public InputSource {
public:
    // name: how the log and errors call the script (its path).
    ScriptPlayer(std::vector<ScriptEvent> events, std::string name);
    // Unplugs the script's gamepad.
    ~ScriptPlayer() override;
    ScriptPlayer(ScriptPlayer&&) noexcept;
    ScriptPlayer& operator=(ScriptPlayer&&) noexcept;

    // Before a frame: plays what the last frame left to do (the release of a press or click),
    // then every line due at `now` (seconds of game time since the run began). width and height
    // are the screen's size in pixels. Each line played is logged. Returns false when a line
    // cannot be played (a text to click that is not on screen); error() then says why, naming
    // the line, and nothing more is played.
    bool Feed(double now, int width, int height, SdlInput& input, PointerLock& pointer) override;

    // True once a "quit" line has played: the run should end after this frame.
    bool quit() const override { return quit_; }
    // True when every line has played (releases included).
    bool finished() const { return next_ >= events_.size() && pending_.empty(); }
    const std::string& error() const override { return error_; }
    const char* option() const override { return "--input-script"; }

private:
    struct Pending {
        ScriptEvent::Kind kind;
        int key, button, finger;
    };
    bool Play(const ScriptEvent& e, int width, int height, SdlInput& input, PointerLock& pointer);
    // Plugs the virtual pad in; false (with error_ set) when SDL refuses.
    bool AttachPad(int line);
    // Plays a gamepad line on the pad.
    bool Pad(const ScriptEvent& e);
    // Hands SDL's queued game-controller events to the window's input handling.
    void DeliverPadEvents(int height, SdlInput& input, PointerLock& pointer);

    std::vector<ScriptEvent> events_;
    std::string name_;
    size_t next_ = 0;
    std::vector<Pending> pending_;   // releases due at the next frame
    float pointerX_ = 0, pointerY_ = 0, tapX_ = 0, tapY_ = 0;
    bool quit_ = false;
    std::string error_;
    struct VirtualPad;
    std::unique_ptr<VirtualPad> pad_;   // plugged in before the first frame when the script uses it
    bool padTried_ = false;
};

}  // namespace app
