#pragma once
// The two ways to run the game: the desktop window and the headless loop.
#include "app/Options.h"

namespace app {
class InputSource;
}

// True when a display server is reachable (X11 or Wayland).
bool DisplayAvailable();
// True when the run makes no sense without a window (it asks for a screenshot): failing to open
// one then stops the game with status 1 instead of running headless.
inline bool WindowRequired(const Options& options) { return !options.screenshot.empty(); }
// Opens the window and plays until the player quits (or the frame limit). Returns the exit status.
// A script (may be null) plays its events in game time alongside the player's own.
int RunWindow(const Options& options, app::InputSource* script);
// Steps the game at a fixed 1/60 s per frame, as fast as the machine allows, until the limit or
// a script's "quit". A script (may be null) feeds its events before each frame.
// Returns 2 when a line of the script cannot be played (the reason on stderr), else 0.
int RunHeadless(const Options& options, app::InputSource* script);
