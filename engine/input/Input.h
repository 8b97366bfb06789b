#pragma once
// The input model. The desktop front end, the scripted player and tests feed it through
// InputFeed; game code reads it through Input, as it would read the device.
//
// Frames: the front end feeds events during a frame, game code reads during the frame, and the
// runtime calls InputFeed::EndFrame() at the very end of every frame. "Down" and "Up" edges are
// true from the event until that EndFrame. A press and release inside one frame reports both
// GetKeyDown and GetKeyUp that frame (and GetKey false), so a quick tap is never lost.
//
// Mouse positions are pixels with the origin at the bottom-left of the window; the front end
// turns its top-left window coordinates around before feeding them.
// Virtual axes and buttons are named values the feeder sets (the front end maps keys and the
// touch joystick onto them, already smoothed); an unknown name reads 0 or false.
// Game thread only.
#include <glm/glm.hpp>

#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Escape, Return, Tab, Backspace,
    LeftShift, RightShift, LeftControl, LeftAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,  // left, right and middle buttons
};

// What the player used last: prompts show that device's keys or buttons, and the on-screen touch
// controls hide while a keyboard, mouse or gamepad is in use.
enum class InputDevice { KeyboardMouse, Gamepad, Touch };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    Input() = delete;

    static bool GetKey(KeyCode key);      // held now (KeyCode::None is never held)
    static bool GetKeyDown(KeyCode key);  // pressed during this frame
    static bool GetKeyUp(KeyCode key);    // released during this frame
    static bool anyKey();                 // some key or mouse button is held
    static bool anyKeyDown();             // some key or mouse button was pressed this frame

    static bool GetMouseButton(int button);      // 0 left, 1 right, 2 middle; others read false
    static bool GetMouseButtonDown(int button);  // pressed during this frame
    static bool GetMouseButtonUp(int button);    // released during this frame
    static glm::vec3 mousePosition();            // pixels, origin bottom-left, z = 0
    static glm::vec2 mouseScrollDelta();         // scrolled during this frame (y up is away from the player)

    static int touchCount();        // touches this frame, including those that ended in it
    static Touch GetTouch(int index);  // in the order they began; out of range gives a Touch with fingerId -1

    static float GetAxis(std::string_view name);     // the fed value; 0 for unknown names
    static float GetAxisRaw(std::string_view name);  // the same value: the feeder does any smoothing
    static bool GetButton(std::string_view name);      // held now; false for unknown names
    static bool GetButtonDown(std::string_view name);  // pressed during this frame
    static bool GetButtonUp(std::string_view name);    // released during this frame

    static InputDevice lastDevice();  // KeyboardMouse until something else is used
};

class InputFeed {
public:
    InputFeed() = delete;

    static void KeyDown(KeyCode key);  // a press; repeated presses of a held key are ignored
    static void KeyUp(KeyCode key);    // a release; ignored when the key is not held
    static void MouseButton(int button, bool down);  // same as KeyDown/KeyUp of Mouse0 + button; others ignored
    static void MouseMove(glm::vec2 position);       // pixels, origin bottom-left
    static void Scroll(glm::vec2 delta);             // adds to this frame's scroll

    // A new finger; an id already down is restarted as a new touch at position.
    static void TouchBegin(int fingerId, glm::vec2 position);
    // Moves a finger (ignored for unknown ids). A touch keeps phase Began for its first frame.
    static void TouchMove(int fingerId, glm::vec2 position);
    // Lifts a finger (ignored for unknown ids): phase Ended this frame, gone after EndFrame. A touch
    // that began this frame reports Began now and Ended next frame, so both are seen.
    static void TouchEnd(int fingerId, glm::vec2 position);
    // The system took the finger away (ignored for unknown ids): phase Canceled, gone after EndFrame.
    static void TouchCancel(int fingerId);

    static void SetAxis(std::string_view name, float value);  // kept until set again
    static void SetButton(std::string_view name, bool down);  // edges as for keys

    // The front end names the device of each input it feeds. Touches set Touch by themselves.
    static void SetLastDevice(InputDevice device);

    // Forgets everything: held keys, buttons, axes, touches, position. For a focus loss or a test.
    static void ResetAll();
    // The same, but the last device stays as it was (the window lost focus).
    static void ReleaseAll();
    // Clears this frame's edges and scroll, and moves touches on: Began and Moved become
    // Stationary, Ended and Canceled touches are removed. Called by the runtime after every frame.
    static void EndFrame();
};

}  // namespace engine
