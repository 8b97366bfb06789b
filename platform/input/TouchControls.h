#pragma once
// On-screen touch controls that are read by name as two axes. A TouchPad is an area of the
// interface (it needs a raycast-target graphic on its object) that turns finger or mouse drags
// into per-frame look axes: x to the right, y upwards, in axis units per pixel of movement.
//
// Timing: movement fed during frame N, or between frames N and N+1, reads as the axes of frame
// N+1, whichever order the components run in; with no movement the axes read zero.
//
// Desktop: while hardware input is on (CrossPlatformInputManager) and the cursor is locked, the
// control named "Touchpad" also reads mouse motion, scaled so that one pixel of mouse movement
// counts as one pixel of drag on the pad. Mouse motion with a free cursor is a pointer for the
// interface and does not look around.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"

class TouchPad : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IInitializePotentialDragHandler,
                 public engine::IDragHandler {
public:
    static constexpr float DefaultSensitivity = 0.02f;

    std::string controlName = "Touchpad";
    float sensitivity = DefaultSensitivity;   // axis units per pixel of drag

    // The movement of the previous frame, in axis units.
    engine::Vector2 axes() const;
    // Adds a movement of `pixels` to this frame's total; non-finite movement is ignored.
    void Feed(engine::Vector2 pixels);

    void OnEnable() override;
    void OnDisable() override;
    // Pressing takes the pointer, so the world behind the pad does not see the press.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Small movements count from the first pixel: no drag threshold on the pad.
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

private:
    void Roll() const;
    mutable int frame_ = -2;                      // the frame whose movement `current_` holds
    mutable engine::Vector2 current_{0.0f};
    mutable engine::Vector2 previous_{0.0f};      // the movement of frame_ - 1
};

enum class TouchAxis { Horizontal, Vertical };

class TouchControls {
public:
    TouchControls() = delete;

    // Name of the look pad that the desktop mouse also drives.
    static constexpr std::string_view LookPad = "Touchpad";
    // The window's mouse axes count 0.1 per pixel of motion: this many pixels per axis unit.
    static constexpr float PixelsPerMouseAxis = 10.0f;

    // The sum of the axes of every enabled pad of that name, plus the desktop mouse for the look
    // pad (see above); zero for unknown names.
    static engine::Vector2 GetAxes(std::string_view name);
    static float GetAxis(std::string_view name, TouchAxis axis);
    // The first enabled pad of that name, or nullptr.
    static TouchPad* Find(std::string_view name);
};
