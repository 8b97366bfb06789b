#include "app/window/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/window/PointerLock.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"

namespace app {

using engine::InputFeed;
using engine::KeyCode;

namespace {

// Keys and axes move towards their target at this many units per second and snap through zero
// when reversed, as the common engine's default keyboard axes do.
constexpr float kAxisSensitivity = 3.0f;
// Mouse axes are the motion in pixels times this factor (the usual default sensitivity).
constexpr float kMouseAxisPerPixel = 0.1f;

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

const char* ButtonFor(KeyCode key) {
    switch (key) {
        case KeyCode::Space: return "Jump";
        case KeyCode::Return: return "Submit";
        case KeyCode::Escape: return "Cancel";
        default: return nullptr;
    }
}

float Approach(float current, float target, float step) {
    if (target != 0 && current != 0 && (target > 0) != (current > 0)) current = 0;
    if (current < target) return std::min(target, current + step);
    return std::max(target, current - step);
}

}  // namespace

bool SdlInput::Feed(const SDL_Event& e, int windowHeight) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Keycode sym = e.key.keysym.sym;
            const bool arrowsWalk = arrows_ == ArrowKeys::Walk;
            if (sym == SDLK_a || (arrowsWalk && sym == SDLK_LEFT)) left_ = down;
            if (sym == SDLK_d || (arrowsWalk && sym == SDLK_RIGHT)) right_ = down;
            if (sym == SDLK_w || (arrowsWalk && sym == SDLK_UP)) up_ = down;
            if (sym == SDLK_s || (arrowsWalk && sym == SDLK_DOWN)) down_ = down;
            if (e.key.repeat) return true;
            KeyCode key = ToKeyCode(sym);
            if (key == KeyCode::None) return true;
            if (key == KeyCode::Z) {
                SetActionKey(down, actionByClick_);
                return true;
            }
            if (down) InputFeed::KeyDown(key);
            else InputFeed::KeyUp(key);
            if (const char* button = ButtonFor(key)) InputFeed::SetButton(button, down);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                       : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) return true;
            InputFeed::MouseButton(button, down);
            if (button == 0) {
                InputFeed::SetButton("Fire1", down);
                // Pressing acts only while looking around; a free pointer clicks the interface.
                bool locked = engine::Cursor::lockState() == engine::CursorLockMode::Locked;
                if (!down || locked) SetActionKey(actionByKey_, down);
            }
            if (button == 1) InputFeed::SetButton("Fire2", down);
            return true;
        }
        case SDL_MOUSEMOTION:
            mouseDx_ += float(e.motion.xrel);
            mouseDy_ += float(e.motion.yrel);
            InputFeed::MouseMove({float(e.motion.x), float(windowHeight - e.motion.y)});
            return true;
        case SDL_MOUSEWHEEL: {
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputFeed::Scroll({sign * float(e.wheel.x), sign * float(e.wheel.y)});
            return true;
        }
        default: return false;
    }
}

void SdlInput::EndOfEvents(float dt, int width, int height, bool cursorLocked) {
    float step = kAxisSensitivity * std::max(0.0f, dt);
    horizontal_ = Approach(horizontal_, float(right_) - float(left_), step);
    vertical_ = Approach(vertical_, float(up_) - float(down_), step);
    InputFeed::SetAxis("Horizontal", horizontal_);
    InputFeed::SetAxis("Vertical", vertical_);
    // Screen y grows downwards; the look axis grows upwards.
    InputFeed::SetAxis("Mouse X", mouseDx_ * kMouseAxisPerPixel);
    InputFeed::SetAxis("Mouse Y", -mouseDy_ * kMouseAxisPerPixel);
    mouseDx_ = mouseDy_ = 0;
    if (cursorLocked) InputFeed::MouseMove({float(width) / 2, float(height) / 2});
}

void SdlInput::SetActionKey(bool byKey, bool byClick) {
    bool wasDown = actionByKey_ || actionByClick_;
    actionByKey_ = byKey;
    actionByClick_ = byClick;
    bool isDown = actionByKey_ || actionByClick_;
    if (isDown && !wasDown) InputFeed::KeyDown(KeyCode::Z);
    if (!isDown && wasDown) InputFeed::KeyUp(KeyCode::Z);
}

void SdlInput::Reset() {
    horizontal_ = vertical_ = mouseDx_ = mouseDy_ = 0;
    left_ = right_ = up_ = down_ = false;
    actionByKey_ = actionByClick_ = false;
    InputFeed::ResetAll();
}

void RouteInputEvent(const SDL_Event& e, int windowHeight, SdlInput& input, PointerLock& pointer) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Give the pointer back to the desktop and let go of every held key; the game keeps running.
        pointer.FocusLost();
        input.Reset();
        return;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) pointer.Escape();
    if (e.type == SDL_MOUSEBUTTONDOWN && pointer.Click()) return;
    input.Feed(e, windowHeight);
}

}  // namespace app
