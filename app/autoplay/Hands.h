#pragma once
// What the scripted player does: keys, the mouse and touches, handed to the window's input
// handling exactly as the window's own events are (app/window/SdlInput.h). A press or a click
// lasts one frame; a held key is let go after its time.
#include <vector>

#include <glm/glm.hpp>

namespace app {
class SdlInput;
class PointerLock;
}  // namespace app

namespace app::autoplay {

class Hands {
public:
    // Before each frame: the hands act on this input, at game time `now`; releases that are due
    // are played first.
    void Begin(double now, int height, SdlInput& input, PointerLock& pointer);

    void Press(int key);                      // down now, up at the next frame
    void Hold(int key, double seconds);       // down now, up after `seconds`
    void KeyDown(int key);
    void KeyUp(int key);
    // The mouse moved by (dx, dy) pixels (y down): with the pointer locked, the view turns.
    void Look(float dx, float dy);
    // The left (button 0) or right (1) button pressed at a screen point and let go next frame.
    void Click(glm::vec2 at, int button = 0);
    void ButtonDown(glm::vec2 at, int button = 0);
    void ButtonUp(glm::vec2 at, int button = 0);
    void MoveTo(glm::vec2 at);
    // Lets go of everything held.
    void ReleaseAll();

private:
    struct Release {
        double due;
        bool key;
        int code;
        glm::vec2 at;
    };
    void Route(const void* event);
    std::vector<Release> releases_;
    std::vector<int> held_;
    double now_ = 0;
    int height_ = 720;
    glm::vec2 pointer_{640, 360};
    SdlInput* input_ = nullptr;
    PointerLock* lock_ = nullptr;
};

}  // namespace app::autoplay
