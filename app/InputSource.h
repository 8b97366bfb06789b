#pragma once
// Something that plays input into the game frame by frame, as the window's events would arrive:
// an input script (app/ScriptPlayer.h) or the scripted player (app/autoplay/Autoplayer.h). The
// window and the headless loop feed one before each frame.
#include <string>

namespace app {

class SdlInput;
class PointerLock;

class InputSource {
public:
    virtual ~InputSource() = default;
    // Before a frame at `now` (seconds of game time since the run began) on a screen of width x
    // height pixels. Returns false when the source cannot go on; error() then says why.
    virtual bool Feed(double now, int width, int height, SdlInput& input, PointerLock& pointer) = 0;
    // True once the source has asked the run to end after this frame.
    virtual bool quit() const = 0;
    virtual const std::string& error() const = 0;
    // How the command line names the source, for error messages ("--input-script").
    virtual const char* option() const = 0;
};

}  // namespace app
