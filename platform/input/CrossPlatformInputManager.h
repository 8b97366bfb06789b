#pragma once
// The cross-platform input layer the game reads its controls through: named virtual axes and
// buttons that on-screen touch controls set, with a fallback to the device. While hardware input
// is on (the desktop window, headless runs) a name also reads the engine's axis or button of the
// same name, which the front end feeds from the keyboard and mouse: "Horizontal"/"Vertical" from
// WASD and the arrows, "Mouse X"/"Mouse Y" from mouse motion, "Jump" from space.
//
// Timing: a virtual button pressed or released during frame N, or between frames N and N+1,
// reports GetButtonDown or GetButtonUp throughout frame N+1 and never again. On-screen controls
// receive their pointer events in the middle of a frame, so this way every reader sees the edge
// exactly once, whichever order the components run in. Axes are levels: a value stays until set
// again.
//
// Non-finite axis values are ignored (the axis keeps its value). Names are case-sensitive; an
// unknown name reads 0 or false from the virtual side. Everything is forgotten when the runtime
// is reset. Game thread only.
#include <string>
#include <string_view>

#include "engine/math/Math.h"

class CrossPlatformInputManager {
public:
    CrossPlatformInputManager() = delete;

    // Whether names also read the engine's device input (on unless switched off: a phone build
    // reads its touch controls only).
    static bool hardwareInput();
    static void set_hardwareInput(bool on);

    // Virtual axes. Registering an existing name keeps its value; SetAxis registers on first use.
    static void RegisterVirtualAxis(std::string_view name);
    static void UnRegisterVirtualAxis(std::string_view name);   // unknown names are ignored
    static bool AxisExists(std::string_view name);
    static void SetAxis(std::string_view name, float value);    // non-finite values are ignored
    static void SetAxisZero(std::string_view name);
    // The virtual value when it is not zero, else (with hardware input on) the engine's axis.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);             // the same: feeders do any smoothing

    // Virtual buttons. SetButtonDown registers on first use; pressing a held button or releasing
    // a released one changes nothing.
    static void RegisterVirtualButton(std::string_view name);
    static void UnRegisterVirtualButton(std::string_view name);
    static bool ButtonExists(std::string_view name);
    static void SetButtonDown(std::string_view name);
    static void SetButtonUp(std::string_view name);
    // Held now (virtual or device).
    static bool GetButton(std::string_view name);
    // Pressed in the previous frame (virtual, see Timing) or during this frame (device).
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // The pointer in pixels, origin bottom-left: the first finger while one is down, else the
    // mouse.
    static engine::Vector3 mousePosition();

    // Forgets every virtual axis and button and switches hardware input back on (tests; also
    // done on a runtime reset).
    static void ResetAll();
};
