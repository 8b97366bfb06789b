#pragma once
// The touch controls' desktop manners. On the desktop (hardware input on) the on-screen joystick
// and look pad hide while the keyboard, mouse or a gamepad is in use and show again at the first
// touch; they keep taking touches while hidden, so a finger finds them where they always are.
// A prompt label names what presses a control on the device the player used last: the bound key
// (and the mouse, where a click does it too) or the gamepad's button.
#include <string>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

class TouchControlsAutoHide : public engine::Component {
public:
    // Fades the canvas group on this object in or out for the device used last.
    void Update() override;
    // Whether the touch controls show now.
    static bool Shown();
};

class InputPrompt : public engine::Component {
public:
    engine::KeyCode gameKey = engine::KeyCode::None;   // the key game code reads for the control
    std::string mouse;                                 // what the mouse does for it, or empty
    std::string gamepad;                               // the gamepad's button for it
    // When set, the label reads "<caption>  [<prompt>]" (the caption alone while nothing presses it).
    std::string caption;
    engine::Ref<engine::Text> label;

    void Update() override;
    // The prompt's text for the device used last (bindings as they are now).
    std::string Text() const;
};
