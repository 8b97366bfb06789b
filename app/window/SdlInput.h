#pragma once
// Turns SDL's keyboard, mouse and game-controller events into the engine's input feed, as a
// desktop player would expect: keys as KeyCodes, mouse buttons, the pointer (origin bottom-left),
// the wheel, and the virtual axes and buttons the game reads ("Horizontal"/"Vertical" from the
// walking keys and the left stick, "Mouse X"/"Mouse Y" from mouse motion and the right stick,
// "Jump" from the jump key and the south button, "Fire1"/"Fire2" from the mouse buttons, "Submit"
// from Return and "Cancel" from Escape).
//
// Keys pass through the player's bindings (engine/input/InputBindings.h) first: a rebound key
// presses its action's game key. While the settings panel waits for a key to bind, the next key
// press goes to the bindings and the game does not see it.
//
// With the cursor locked (looking around) the left button is also the action button: it presses
// the game's action key, Z, for as long as it is held.
//
// Gamepads (SDL's game-controller interface, hot-plugged, with SDL's mapping database): the left
// stick walks, the right stick looks (its own sensitivity, optionally inverted y), south jumps,
// the right trigger is the action button, the right bumper uses the tool (F), the left bumper and
// the left trigger step the hotbar back and forward, north opens the inventory (I), back opens
// the crafting panel (C), west turns the building preview (R), start is Escape. While the game's pointer is free (a menu or panel is
// open) the d-pad moves a visible focus between the controls on screen (GamepadFocus), south
// clicks the focused control and east is Escape.
#include <SDL_gamecontroller.h>

#include <array>
#include <vector>

#include "app/window/GamepadFocus.h"
#include "engine/input/Input.h"

union SDL_Event;

namespace app {

// What the arrow keys do. In developer mode they are the developer aids' keys (the Down Arrow
// takes health), so walking stays on WASD alone.
enum class ArrowKeys { Walk, KeysOnly };

class SdlInput {
public:
    // Stick travel below this share of the full range reads as rest.
    static constexpr float kStickDeadZone = 0.2f;
    // The right stick at full tilt turns the view as this many pixels of mouse motion a second.
    static constexpr float kStickLookPixelsPerSecond = 900.0f;
    // Hotbar buttons the shoulder buttons step through.
    static constexpr int kHotbarButtons = 5;

    // Installs the game's controls table when nobody did yet.
    explicit SdlInput(ArrowKeys arrows = ArrowKeys::Walk);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Handles one event; returns true when it was an input event.
    bool Feed(const SDL_Event& event, int windowHeight);
    // Sets the axes for the frame about to run (dt: its real length in seconds) and the pointer
    // position (the window centre while the cursor is locked, as the engine reports it then).
    void EndOfEvents(float dt, int windowWidth, int windowHeight, bool cursorLocked);
    // Forgets held keys and axes (focus loss).
    void Reset();

    // Opens the gamepads already attached (those that come later arrive as device events).
    void OpenAttachedGamepads();
    int gamepadCount() const { return int(pads_.size()); }
    // The control the gamepad's focus is on, for the window to draw its frame.
    const GamepadFocus& focus() const { return focus_; }

private:
    void SetActionKey(bool byKey, bool byClick, bool byPad);
    void KeyEvent(engine::KeyCode physical, bool down);
    void PressLogical(engine::KeyCode logical, bool down);
    bool LogicalHeld(engine::KeyCode logical) const;
    bool WalkHeld(int direction) const;
    void PadButton(int button, bool down, int windowHeight);
    void PadTrigger(int axis, float value, int windowHeight);
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(SDL_JoystickID instance);
    void StepHotbar(int step);

    ArrowKeys arrows_;
    bool actionByKey_ = false, actionByClick_ = false, actionByPad_ = false;   // who holds the action key
    float horizontal_ = 0, vertical_ = 0;
    float mouseDx_ = 0, mouseDy_ = 0;
    // For each physical key held: the game key it pressed (None when it pressed nothing).
    std::array<engine::KeyCode, static_cast<size_t>(engine::KeyCode::Mouse0)> heldAs_{};
    std::array<bool, static_cast<size_t>(engine::KeyCode::Mouse0)> held_{};
    // For each physical key held: the walking direction it is bound to (0 forward, 1 back, 2 left,
    // 3 right), or -1.
    std::array<signed char, static_cast<size_t>(engine::KeyCode::Mouse0)> walk_{};

    std::vector<SDL_GameController*> pads_;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> padAxes_{};   // -1..1 (triggers 0..1)
    bool leftTriggerDown_ = false;
    int hotbar_ = 0;
    GamepadFocus focus_;
};

class PointerLock;

// The window gained or lost the keyboard focus: Application::isFocused follows, and the sound is
// muted while away unless the player turned that off.
void FocusChanged(bool focused);

// Hands one window event on as the window does: Escape (and a gamepad's start button) and focus
// loss go to the pointer lock first, a click that takes the pointer back goes no further,
// everything else is fed to input. While the bindings wait for a key, Escape is that key.
void RouteInputEvent(const SDL_Event& event, int windowHeight, SdlInput& input, PointerLock& pointer);

// Window events as SDL makes them, for players that act through the window's way in (the input
// script, the scripted player): a key down or up, a mouse button (0 left, 1 right, 2 middle) down
// or up at a window point, and a motion to a point by so many pixels.
SDL_Event KeyEvent(bool down, int key);
SDL_Event ButtonEvent(bool down, int button, float x, float y);
SDL_Event MotionEvent(float x, float y, float dx, float dy);

}  // namespace app
