/*
 * Turns SDL events into the engine's InputFeed state. RouteInputEvent deals with window focus and
 * the pointer lock first, then passes the event to SdlInput::Feed. Feed reports keys and buttons
 * at once, but only stores mouse motion and stick positions; EndOfEvents turns those into axes, so
 * it belongs after the frame's last event. Keyboard, left click and right trigger share the
 * logical key Z, which SetActionKey merges into one press. Whether the cursor is locked decides if
 * a pad button plays the game or works a menu.
 */
#include "app/window/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "app/window/PointerLock.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/input/InputBindings.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/input/DesktopControls.h"

namespace app {

using engine::InputDevice;
using engine::InputFeed;
using engine::KeyCode;

namespace {

// Keys and axes move towards their target at this many units per second and snap through zero
// when reversed, as the common engine's default keyboard axes do.
constexpr float kAxisSensitivity = 3.0f;
// Mouse axes are the motion in pixels times this factor (the usual default sensitivity).
constexpr float kMouseAxisPerPixel = 0.1f;
// A trigger counts as pressed past half its travel.
constexpr float kTriggerPressed = 0.5f;

// Letters, digits and function keys are mapped by offset, so SDLK_c becomes A + 2; this relies on
// KeyCode keeping those runs contiguous and in order. A key without a mapping becomes None, which
// KeyEvent drops.
KeyCode ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

bool IsArrow(KeyCode key) {
    return key == KeyCode::UpArrow || key == KeyCode::DownArrow || key == KeyCode::LeftArrow || key == KeyCode::RightArrow;
}

// Names the button that is set along with a logical key in PressLogical; null means the key has
// none.
const char* ButtonFor(KeyCode key) {
    switch (key) {
        case KeyCode::Space: return "Jump";
        case KeyCode::Return: return "Submit";
        case KeyCode::Escape: return "Cancel";
        default: return nullptr;
    }
}

// Moves current towards target by at most step without overshooting. With step 0.05, going from
// 0.6 to target -1 first drops to 0 and returns -0.05, while target 0 only eases down to 0.55.
float Approach(float current, float target, float step) {
    if (target != 0 && current != 0 && (target > 0) != (current > 0)) current = 0;
    if (current < target) return std::min(target, current + step);
    return std::max(target, current - step);
}

// A stick's value with the dead zone taken out, so that full tilt still reads 1.
float Stick(float value) {
    float size = std::fabs(value);
    if (size < SdlInput::kStickDeadZone) return 0.0f;
    // Rescaling what lies beyond the dead zone makes the value grow from 0 at its edge instead of
    // jumping. If the zone were 0.2, a reading of -0.6 would give -0.5.
    return std::copysign((size - SdlInput::kStickDeadZone) / (1.0f - SdlInput::kStickDeadZone), value);
}

// There is no separate menu flag: a cursor that is not locked counts as an open menu.
bool MenuOpen() {
    return engine::Cursor::lockState() != engine::CursorLockMode::Locked;
}

}  // namespace

// -1 marks a key that walks nowhere; a zeroed array would make every held key walk forward. The
// default controls are installed only when no actions exist, so bindings made earlier survive.
SdlInput::SdlInput(ArrowKeys arrows) : arrows_(arrows) {
    walk_.fill(-1);
    if (engine::InputBindings::actions().empty()) DesktopControls::Install();
}

SdlInput::~SdlInput() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

void SdlInput::OpenAttachedGamepads() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenGamepad(i);
}

// Takes a device index, which can shift as pads come and go, so the pad is identified by its
// instance id. SDL may also announce a pad that OpenAttachedGamepads has already opened; the id
// check keeps it from entering pads_ twice.
void SdlInput::OpenGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : pads_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        engine::Log::Warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    pads_.push_back(pad);
    const char* name = SDL_GameControllerName(pad);
    engine::Log::Info(std::string("Gamepad connected: ") + (name ? name : "(unnamed)"));
}

// Takes an instance id, not a device index, as SDL's removal event carries one. An unknown id
// changes nothing. The loop must end after the erase, which invalidates the iterator.
void SdlInput::CloseGamepad(SDL_JoystickID instance) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != instance) continue;
        SDL_GameControllerClose(*it);
        pads_.erase(it);
        engine::Log::Info("Gamepad disconnected");
        // What the pad held comes up: a pulled cable must not leave the player walking.
        padAxes_ = {};
        leftTriggerDown_ = false;
        // Only the pad's share is dropped; a key or click still holding the action keeps it down.
        SetActionKey(actionByKey_, actionByClick_, false);
        return;
    }
}

// Sends a logical key to the engine, together with its named button if it has one: Space also sets
// "Jump". Z takes the path through SetActionKey because a click or trigger may be holding it too.
void SdlInput::PressLogical(KeyCode logical, bool down) {
    if (logical == KeyCode::None) return;
    if (logical == KeyCode::Z) {
        SetActionKey(down, actionByClick_, actionByPad_);
        return;
    }
    if (down) InputFeed::KeyDown(logical);
    else InputFeed::KeyUp(logical);
    if (const char* button = ButtonFor(logical)) InputFeed::SetButton(button, down);
}

// Directions are 0 forward, 1 back, 2 left and 3 right, the order of the table in KeyEvent.
// Scanning all held keys lets two keys bound to one direction overlap.
bool SdlInput::WalkHeld(int direction) const {
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_[i] && walk_[i] == direction) return true;
    return false;
}

bool SdlInput::LogicalHeld(KeyCode logical) const {
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_[i] && heldAs_[i] == logical) return true;
    return false;
}

// Tracks physical keys and reports logical ones. The translation is stored at the press and reused
// at the release, so rebinding a key while it is down cannot leave the old logical key stuck. If
// two keys map to the same logical key, the first press sends the down and the last release sends
// the up.
void SdlInput::KeyEvent(KeyCode physical, bool down) {
    const auto index = size_t(physical);
    if (physical == KeyCode::None || index >= held_.size()) return;
    if (down) {
        if (held_[index]) return;
        // In developer mode the arrows stay the developer aids' keys.
        const bool raw = arrows_ == ArrowKeys::KeysOnly && IsArrow(physical);
        KeyCode logical = raw ? physical : engine::InputBindings::Translate(physical);
        // Has to be asked before this key is marked as held, or the key would find itself and its
        // press would never be sent.
        bool already = LogicalHeld(logical);
        held_[index] = true;
        heldAs_[index] = logical;
        walk_[index] = -1;
        // Raw arrows keep walk_ at -1, so they do not move the player.
        if (!raw) {
            std::string_view action = engine::InputBindings::ActionOf(physical);
            const std::string_view directions[] = {DesktopControls::WalkForward, DesktopControls::WalkBack,
                                                   DesktopControls::WalkLeft, DesktopControls::WalkRight};
            for (int d = 0; d < 4; ++d)
                if (action == directions[d]) walk_[index] = static_cast<signed char>(d);
        }
        if (!already) PressLogical(logical, true);
        return;
    }
    if (!held_[index]) return;
    KeyCode logical = heldAs_[index];
    // Cleared before LogicalHeld is asked below, so that only other keys can answer.
    held_[index] = false;
    heldAs_[index] = KeyCode::None;
    walk_[index] = -1;
    // Another physical key bound to the same action keeps it held.
    if (!LogicalHeld(logical)) PressLogical(logical, false);
}

// Returns true for the event types it handles, even when the event has no effect, and false for
// the rest.
bool SdlInput::Feed(const SDL_Event& e, int windowHeight) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            InputFeed::SetLastDevice(InputDevice::KeyboardMouse);
            if (e.key.repeat) return true;
            KeyCode key = ToKeyCode(e.key.keysym.sym);
            // Only presses go to the capture. Releases pass on, so a key held since before the
            // capture can still come up; the captured key was never marked as held, so its own
            // release does nothing.
            if (down && engine::InputBindings::capturing()) {
                engine::InputBindings::Capture(key);
                return true;
            }
            KeyEvent(key, down);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            InputFeed::SetLastDevice(InputDevice::KeyboardMouse);
            // The engine's order is left 0, right 1, middle 2, unlike SDL's. Other buttons only
            // update the last used device.
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                       : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) return true;
            InputFeed::MouseButton(button, down);
            if (button == 0) {
                InputFeed::SetButton("Fire1", down);
                // Pressing acts only while looking around; a free pointer clicks the interface.
                bool locked = engine::Cursor::lockState() == engine::CursorLockMode::Locked;
                // A release passes whatever the cursor state; otherwise an action begun with a
                // locked cursor would stay down if the cursor were freed before the button came
                // up.
                if (!down || locked) SetActionKey(actionByKey_, down, actionByPad_);
            }
            if (button == 1) InputFeed::SetButton("Fire2", down);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.xrel != 0 || e.motion.yrel != 0) InputFeed::SetLastDevice(InputDevice::KeyboardMouse);
            // Several motions can arrive in one frame, so they are summed until EndOfEvents uses
            // them.
            mouseDx_ += float(e.motion.xrel);
            mouseDy_ += float(e.motion.yrel);
            // SDL counts y from the top, the feed from the bottom: y 10 in a window 600 high
            // becomes 590.
            InputFeed::MouseMove({float(e.motion.x), float(windowHeight - e.motion.y)});
            return true;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports reversed values, so the sign turns them back.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputFeed::Scroll({sign * float(e.wheel.x), sign * float(e.wheel.y)});
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenGamepad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseGamepad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            InputFeed::SetLastDevice(InputDevice::Gamepad);
            PadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, windowHeight);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return true;
            // SDL's range reaches -32768, which divides to slightly below -1; the clamp trims
            // that.
            float value = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // Small stick drift must not take the last used device away from the mouse, though the
            // value is stored either way.
            if (std::fabs(value) > kStickDeadZone) InputFeed::SetLastDevice(InputDevice::Gamepad);
            padAxes_[e.caxis.axis] = value;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                PadTrigger(e.caxis.axis, value, windowHeight);
            return true;
        }
        default: return false;
    }
}

// Wraps in both directions. C++ keeps the sign of a remainder, so with 8 buttons a step of -1 from
// 0 gives -1, and adding 8 before the second remainder makes it 7, which taps Alpha8.
void SdlInput::StepHotbar(int step) {
    hotbar_ = ((hotbar_ + step) % kHotbarButtons + kHotbarButtons) % kHotbarButtons;
    // A press and a release in one frame: the hotbar sees a tap of its number key.
    KeyCode key = KeyCode(int(KeyCode::Alpha1) + hotbar_);
    InputFeed::KeyDown(key);
    InputFeed::KeyUp(key);
}

// Axis events arrive continuously while a trigger travels, so only crossings of the threshold act.
// The right trigger compares with actionByPad_, the left with leftTriggerDown_.
void SdlInput::PadTrigger(int axis, float value, int) {
    bool pressed = value > kTriggerPressed;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        if (pressed != actionByPad_) SetActionKey(actionByKey_, actionByClick_, pressed);
        return;
    }
    if (pressed && !leftTriggerDown_ && !MenuOpen()) StepHotbar(+1);
    // Updated in menus too, so a trigger still held when the menu closes does not step the hotbar.
    leftTriggerDown_ = pressed;
}

void SdlInput::PadButton(int button, bool down, int windowHeight) {
    // Follows the pad button, so the key stays down for as long as the button does.
    auto tap = [&](KeyCode key) { PressLogical(key, down); };
    // Menus and panels: the d-pad moves the focus, south clicks it, east goes back.
    if (MenuOpen()) {
        const int width = engine::Screen::width(), height = windowHeight;
        std::optional<FocusDirection> direction;
        switch (button) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP: direction = FocusDirection::Up; break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN: direction = FocusDirection::Down; break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: {
                float share = button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? -0.05f : 0.05f;
                // Left and right are first offered to the focused control as a change of 5
                // percent; the focus moves only if there is none or Adjust returns false.
                if (down && focus_.Rect(width, height) && focus_.Adjust(share)) return;
                direction = button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? FocusDirection::Left : FocusDirection::Right;
                break;
            }
            case SDL_CONTROLLER_BUTTON_A: {
                auto rect = focus_.Rect(width, height);
                // With nothing focused, the first press shows where the focus is instead of
                // pressing a button the player never saw chosen.
                if (!rect) {
                    if (down) focus_.Move(FocusDirection::Down, width, height);
                    return;
                }
                // The pointer goes to the middle of the focused rectangle first, so that the click
                // lands there. The release takes the same path. Focus rectangles count y from the
                // top, hence the flip.
                glm::vec2 c = rect->center();
                InputFeed::MouseMove({c.x, float(height) - c.y});
                InputFeed::MouseButton(0, down);
                InputFeed::SetButton("Fire1", down);
                return;
            }
            case SDL_CONTROLLER_BUTTON_B:
            case SDL_CONTROLLER_BUTTON_START: tap(KeyCode::Escape); return;
            case SDL_CONTROLLER_BUTTON_Y: tap(KeyCode::I); return;
            case SDL_CONTROLLER_BUTTON_BACK: tap(KeyCode::C); return;
            default: return;
        }
        // Only the press moves the focus, and the pointer goes along with it.
        if (direction && down) {
            if (auto rect = focus_.Move(*direction, width, height)) {
                glm::vec2 c = rect->center();
                InputFeed::MouseMove({c.x, float(height) - c.y});
            }
        }
        return;
    }
    // Forgets the focus during play, so a menu opened later begins with nothing chosen.
    focus_.Clear();
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: tap(KeyCode::Space); return;
        case SDL_CONTROLLER_BUTTON_X: tap(KeyCode::R); return;
        case SDL_CONTROLLER_BUTTON_Y: tap(KeyCode::I); return;
        case SDL_CONTROLLER_BUTTON_BACK: tap(KeyCode::C); return;
        case SDL_CONTROLLER_BUTTON_START: tap(KeyCode::Escape); return;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: tap(KeyCode::F); return;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            if (down) StepHotbar(-1);
            return;
        default: return;
    }
}

// Turns what the events left behind into this frame's axes. It uses up the summed mouse motion,
// while held keys and stick positions carry over to the next frame.
void SdlInput::EndOfEvents(float dt, int width, int height, bool cursorLocked) {
    // At 60 frames per second a step is 0.05, so a key takes 20 frames to reach full tilt. A
    // negative dt counts as 0.
    float step = kAxisSensitivity * std::max(0.0f, dt);
    const bool up = WalkHeld(0), down = WalkHeld(1), left = WalkHeld(2), right = WalkHeld(3);
    // Opposite keys cancel out: 1 - 1 gives a target of 0.
    horizontal_ = Approach(horizontal_, float(right) - float(left), step);
    vertical_ = Approach(vertical_, float(up) - float(down), step);
    // The stick and the keys walk together; whichever leans further wins. Stick y grows downwards.
    const float stickX = Stick(padAxes_[SDL_CONTROLLER_AXIS_LEFTX]);
    const float stickY = -Stick(padAxes_[SDL_CONTROLLER_AXIS_LEFTY]);
    // A stick at 0.8 beats keys at -0.5; on a tie the keys win.
    InputFeed::SetAxis("Horizontal", std::fabs(stickX) > std::fabs(horizontal_) ? stickX : horizontal_);
    InputFeed::SetAxis("Vertical", std::fabs(stickY) > std::fabs(vertical_) ? stickY : vertical_);

    // The right stick looks as mouse motion would, at its own sensitivity.
    const float padSensitivity = engine::PlayerPrefs::GetFloat(DesktopControls::kGamepadLookSensitivity, 1.0f);
    // A stick gives a speed, so it is scaled by dt, whereas mouse motion is already a distance.
    // The clamp bounds whatever sensitivity is stored in the preferences.
    const float lookPixels = kStickLookPixelsPerSecond * std::max(0.0f, dt) * std::clamp(padSensitivity, 0.0f, 10.0f);
    float dx = mouseDx_ + Stick(padAxes_[SDL_CONTROLLER_AXIS_RIGHTX]) * lookPixels;
    float padDy = Stick(padAxes_[SDL_CONTROLLER_AXIS_RIGHTY]) * lookPixels;
    // Pad and mouse have separate invert settings, so each is applied before the two are added.
    if (engine::PlayerPrefs::GetInt(DesktopControls::kGamepadInvertY, 0)) padDy = -padDy;
    float mouseDy = engine::PlayerPrefs::GetInt(DesktopControls::kInvertMouseY, 0) ? -mouseDy_ : mouseDy_;
    // Screen y grows downwards; the look axis grows upwards.
    InputFeed::SetAxis("Mouse X", dx * kMouseAxisPerPixel);
    // Moving the mouse up 20 pixels gives mouseDy -20 and an axis value of +2.
    InputFeed::SetAxis("Mouse Y", -(mouseDy + padDy) * kMouseAxisPerPixel);
    // Without this the same motion would be applied again next frame.
    mouseDx_ = mouseDy_ = 0;
    // Comes after the events, so it overrides the positions they reported: a locked pointer reads
    // as the window's centre.
    if (cursorLocked) InputFeed::MouseMove({float(width) / 2, float(height) / 2});
}

// Callers change one source and pass the other two as they stand. Z goes down when the first
// source presses and up when the last lets go: holding the key, clicking and then releasing the
// key sends nothing until the click ends too.
void SdlInput::SetActionKey(bool byKey, bool byClick, bool byPad) {
    bool wasDown = actionByKey_ || actionByClick_ || actionByPad_;
    actionByKey_ = byKey;
    actionByClick_ = byClick;
    actionByPad_ = byPad;
    bool isDown = actionByKey_ || actionByClick_ || actionByPad_;
    if (isDown && !wasDown) InputFeed::KeyDown(KeyCode::Z);
    if (!isDown && wasDown) InputFeed::KeyUp(KeyCode::Z);
}

// Forgets all held input without waiting for release events, which may go to another window. A
// release that arrives later finds its key not held and is ignored. Open pads and the hotbar
// position are kept.
void SdlInput::Reset() {
    horizontal_ = vertical_ = mouseDx_ = mouseDy_ = 0;
    held_ = {};
    heldAs_ = {};
    walk_.fill(-1);
    padAxes_ = {};
    leftTriggerDown_ = false;
    actionByKey_ = actionByClick_ = actionByPad_ = false;
    InputFeed::ReleaseAll();
}

void FocusChanged(bool focused) {
    // Remembers that the silence came from here, so regaining focus restores the volume only in
    // that case, even if the preference changed meanwhile.
    static bool mutedAway = false;
    engine::Application::set_isFocused(focused);
    // Sound goes quiet while the player is elsewhere, unless they turned that off.
    if (!focused && engine::PlayerPrefs::GetInt(DesktopControls::kMuteOnFocusLoss, 1) != 0 && !mutedAway) {
        engine::AudioListener::set_volume(0.0f);
        mutedAway = true;
    }
    if (focused && mutedAway) {
        engine::AudioListener::set_volume(1.0f);
        mutedAway = false;
    }
}

void RouteInputEvent(const SDL_Event& e, int windowHeight, SdlInput& input, PointerLock& pointer) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) FocusChanged(true);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Give the pointer back to the desktop and let go of every held key. The game hears of it
        // through Application::isFocused and pauses when the player wants it to.
        pointer.FocusLost();
        input.Reset();
        FocusChanged(false);
        return;
    }
    // During a key capture, Escape belongs to the binding and must not reach the pointer lock. It
    // is read before Feed runs, since Feed hands the key to the capture.
    const bool capturing = engine::InputBindings::capturing();
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat && !capturing) pointer.Escape();
    // Start acts like Escape at any time, B only in menus. Neither returns here, so Feed still
    // sends the Escape key itself.
    if (e.type == SDL_CONTROLLERBUTTONDOWN &&
        (e.cbutton.button == SDL_CONTROLLER_BUTTON_START ||
         (e.cbutton.button == SDL_CONTROLLER_BUTTON_B && engine::Cursor::lockState() != engine::CursorLockMode::Locked)))
        pointer.Escape();
    // A press claimed by the pointer lock stops here and never reaches the game. Its release still
    // goes to Feed, where no click is recorded as holding the action.
    if (e.type == SDL_MOUSEBUTTONDOWN && pointer.Click()) return;
    input.Feed(e, windowHeight);
}

// Builds an event as SDL would deliver it; key is an SDL keycode, not a KeyCode. Zeroing leaves
// repeat at 0, without which Feed would ignore the event.
SDL_Event KeyEvent(bool down, int key) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    return e;
}

// Takes the engine's numbering, 0 left and 1 right, with any other value meaning middle. Feed
// ignores the position of a button event, so a MotionEvent has to place the pointer first.
SDL_Event ButtonEvent(bool down, int button, float x, float y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = Uint8(button == 0 ? SDL_BUTTON_LEFT : button == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(std::lround(x));
    e.button.y = int(std::lround(y));
    return e;
}

// Positions count from the top, as SDL's do. Rounding to whole pixels means a dx of 0.4 becomes no
// motion at all.
SDL_Event MotionEvent(float x, float y, float dx, float dy) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(std::lround(x));
    e.motion.y = int(std::lround(y));
    e.motion.xrel = int(std::lround(dx));
    e.motion.yrel = int(std::lround(dy));
    return e;
}

}  // namespace app
