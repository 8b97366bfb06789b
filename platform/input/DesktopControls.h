#pragma once
// The game's actions as a desktop player binds them: the keys each one starts with, the gamepad
// button that presses it, and the captions of the controls list. Install() hands the table to the
// engine's bindings and reads the player's bindings from the preference store.
#include <string_view>

#include "engine/input/InputBindings.h"

class DesktopControls {
public:
    DesktopControls() = delete;

    // The action ids, for the front end and the settings panel.
    static constexpr std::string_view WalkForward = "walk_forward";
    static constexpr std::string_view WalkBack = "walk_back";
    static constexpr std::string_view WalkLeft = "walk_left";
    static constexpr std::string_view WalkRight = "walk_right";
    static constexpr std::string_view Jump = "jump";
    static constexpr std::string_view Action = "action";
    static constexpr std::string_view UseTool = "use_tool";
    static constexpr std::string_view Inventory = "inventory";
    static constexpr std::string_view Screenshot = "screenshot";

    // Preference keys of the desktop's settings (ints are 0 or 1 for switches).
    static constexpr std::string_view kGamepadLookSensitivity = "gamepadLookSensitivity";   // float, 1 = default
    static constexpr std::string_view kGamepadInvertY = "gamepadInvertY";
    static constexpr std::string_view kInvertMouseY = "invertMouseY";
    static constexpr std::string_view kFullScreen = "fullScreen";
    static constexpr std::string_view kWindowWidth = "windowWidth";
    static constexpr std::string_view kWindowHeight = "windowHeight";
    static constexpr std::string_view kVSync = "vSync";                 // default 1
    static constexpr std::string_view kFrameRateCap = "frameRateCap";   // 0: none
    static constexpr std::string_view kFieldOfView = "fieldOfView";     // float, degrees
    static constexpr std::string_view kMasterVolume = "masterVolume";   // float, dB (-40 silence)
    static constexpr std::string_view kEffectsVolume = "effectsVolume"; // float, dB (-40 silence)
    static constexpr std::string_view kPauseOnFocusLoss = "pauseOnFocusLoss";   // default 1
    static constexpr std::string_view kMuteOnFocusLoss = "muteOnFocusLoss";     // default 1

    // Sets the table and loads the stored bindings (damaged entries fall back, logged).
    static void Install();
};
