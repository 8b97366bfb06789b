/*
 * Turns the player's actions into SDL events and passes them to the window's input handling
 * through Route. A press or click sends its down event at once and queues the release, which a
 * later Begin sends when it is due. Begin has to come first: it supplies the clock, the screen
 * height and the input, and without that input Route drops the event.
 */
#include "app/autoplay/Hands.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/window/SdlInput.h"

namespace app::autoplay {


void Hands::Route(const void* event) {
    if (input_ && lock_) RouteInputEvent(*static_cast<const SDL_Event*>(event), height_, *input_, *lock_);
}

void Hands::Begin(double now, int height, SdlInput& input, PointerLock& pointer) {
    now_ = now;
    height_ = height;
    input_ = &input;
    lock_ = &pointer;
    std::vector<Release> due;
    for (auto it = releases_.begin(); it != releases_.end();) {
        if (it->due > now + 1e-9) {
            ++it;
            continue;
        }
        due.push_back(*it);
        it = releases_.erase(it);
    }
    for (const Release& r : due) {
        if (r.key) {
            KeyUp(r.code);
            continue;
        }
        const SDL_Event e = ButtonEvent(false, r.code, r.at.x, r.at.y);
        Route(&e);
    }
}

void Hands::KeyDown(int key) {
    const SDL_Event e = KeyEvent(true, key);
    Route(&e);
    if (std::find(held_.begin(), held_.end(), key) == held_.end()) held_.push_back(key);
}

void Hands::KeyUp(int key) {
    const SDL_Event e = KeyEvent(false, key);
    Route(&e);
    held_.erase(std::remove(held_.begin(), held_.end(), key), held_.end());
}

void Hands::Press(int key) { Hold(key, 0); }

void Hands::Hold(int key, double seconds) {
    KeyDown(key);
    // At least a microsecond ahead, well over the 1e-9 that Begin allows, so even a press of zero
    // seconds stays down until Begin comes with a later time.
    releases_.push_back({now_ + std::max(seconds, 1e-6), true, key, {}});
}

void Hands::Look(float dx, float dy) {
    const SDL_Event e = MotionEvent(pointer_.x, pointer_.y, dx, dy);
    Route(&e);
}

void Hands::MoveTo(glm::vec2 at) {
    // The relative motion needs the old pointer_, so the event is made before that is overwritten.
    const SDL_Event e = MotionEvent(at.x, at.y, at.x - pointer_.x, at.y - pointer_.y);
    pointer_ = at;
    Route(&e);
}

void Hands::Click(glm::vec2 at, int button) {
    ButtonDown(at, button);
    releases_.push_back({now_ + 1e-6, false, button, at});
}

void Hands::ButtonDown(glm::vec2 at, int button) {
    MoveTo(at);
    const SDL_Event e = ButtonEvent(true, button, at.x, at.y);
    Route(&e);
}

void Hands::ButtonUp(glm::vec2 at, int button) {
    MoveTo(at);
    const SDL_Event e = ButtonEvent(false, button, at.x, at.y);
    Route(&e);
}

void Hands::ReleaseAll() {
    // KeyUp erases from held_, so the loop runs over a copy.
    for (int key : std::vector<int>(held_)) KeyUp(key);
}

}  // namespace app::autoplay
