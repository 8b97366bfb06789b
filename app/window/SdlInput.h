#pragma once
// Turns SDL's keyboard and mouse events into the engine's input feed, as a desktop player would
// expect: keys as KeyCodes, mouse buttons, the pointer (origin bottom-left), the wheel, and the
// virtual axes and buttons the game reads ("Horizontal"/"Vertical" from WASD and the arrows,
// "Mouse X"/"Mouse Y" from mouse motion, "Jump" from space, "Fire1"/"Fire2" from the mouse
// buttons, "Submit" from Return and "Cancel" from Escape).
//
// With the cursor locked (looking around) the left button is also the action button: it presses
// the game's action key, Z, for as long as it is held.
union SDL_Event;

namespace app {

// What the arrow keys do. In developer mode they are the developer aids' keys (the Down Arrow
// takes health), so walking stays on WASD alone.
enum class ArrowKeys { Walk, KeysOnly };

class SdlInput {
public:
    explicit SdlInput(ArrowKeys arrows = ArrowKeys::Walk) : arrows_(arrows) {}

    // Handles one event; returns true when it was an input event.
    bool Feed(const SDL_Event& event, int windowHeight);
    // Sets the axes for the frame about to run (dt: its real length in seconds) and the pointer
    // position (the window centre while the cursor is locked, as the engine reports it then).
    void EndOfEvents(float dt, int windowWidth, int windowHeight, bool cursorLocked);
    // Forgets held keys and axes (focus loss).
    void Reset();

private:
    void SetActionKey(bool byKey, bool byClick);

    ArrowKeys arrows_;
    bool actionByKey_ = false, actionByClick_ = false;   // who holds the action key down
    float horizontal_ = 0, vertical_ = 0;
    float mouseDx_ = 0, mouseDy_ = 0;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
};

class PointerLock;

// Hands one window event on as the window does: Escape and focus loss go to the pointer lock
// first, a click that takes the pointer back goes no further, everything else is fed to input.
void RouteInputEvent(const SDL_Event& event, int windowHeight, SdlInput& input, PointerLock& pointer);

}  // namespace app
