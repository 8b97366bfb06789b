#pragma once
// Scripted input: a small text file of timed key, pointer and touch events that a run plays as a
// person at the window would, through the same input handling the window uses. The format is
// described in the README ("Scripted input"); in short, one event a line:
//
//     # comments and blank lines are skipped
//     1.5  press I            a key goes down, and up again on the next frame
//     +1   click "CRAFT"      the left button on the middle of the text shown on screen
//     +0.5 click 640 360      the left button at a screen pixel (origin top-left)
//     10   quit               the run ends
//
// A time is seconds of game time since the run began, or "+S": S seconds after the line before.
// Times never go back; lines with the same time play in their order, in the same frame.
#include <string>
#include <vector>

namespace app {

struct ScriptEvent {
    enum class Kind {
        KeyDown, KeyUp, Press,             // key: an SDL key code
        Move, Look,                        // x, y: a screen point / a motion in pixels
        ButtonDown, ButtonUp,              // button: 0 left, 1 right, 2 middle
        Click, ClickLabel,                 // x, y or label; the left button, up on the next frame
        Scroll,                            // x, y: wheel steps (y up is away from the player)
        TouchBegin, TouchMove, TouchEnd,   // finger, x, y
        TouchCancel,                       // finger
        Tap,                               // finger 0 down at x, y, lifted on the next frame
        PadDown, PadUp, PadPress,          // button: an SDL game-controller button
        PadStick,                          // button: 0 left, 1 right; x, y: -1 to 1 (y up)
        PadTrigger,                        // button: 0 left, 1 right; x: 0 to 1
        Quit,
    };
    Kind kind = Kind::Quit;
    int line = 0;         // line number in the file, from 1
    double time = 0;      // seconds of game time since the run began
    int key = 0;
    int button = 0;
    int finger = 0;
    float x = 0, y = 0;
    std::string label;
    std::string text;     // the line as written, without the time, for the log
};

// Reads a whole script. Returns false with "line N: reason" in `error` at the first bad line
// (events then holds the lines before it).
bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);
// Reads the script file at `path`: as ParseInputScript, or false with the reason the file could
// not be read.
bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);

}  // namespace app
