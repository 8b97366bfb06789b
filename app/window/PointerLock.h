#pragma once
// Who holds the mouse pointer: the game or the window. The game locks the pointer for looking
// around and frees it for its panels (the inventory); the window frees a locked pointer on its
// own, on Escape or when it loses focus, so the player can reach the desktop, and takes it back on
// the next click into the window or the next Escape. A pointer the game freed is the game's: the
// window leaves it alone, so Escape can close the panel instead of locking the mouse behind it.
//
// While the window holds a freed pointer it marks the game's cursor hidden and shows the system
// pointer itself; the game showing its cursor again (opening a panel) or locking it hands the
// pointer back to the game.

namespace app {

class PointerLock {
public:
    // Escape was pressed: frees a locked pointer, takes back one the window freed, and otherwise
    // leaves the pointer to the game.
    void Escape();
    // A mouse button went down in the window. Returns true when the click took back a pointer the
    // window had freed; the game should not see that click.
    bool Click();
    // The window lost focus: a locked pointer is freed.
    void FocusLost();
    // After each frame: notices the game taking the pointer over.
    void AfterFrame();

    // True while the window itself holds the freed pointer.
    bool freedByWindow() const { return freed_; }
    // Whether the system pointer should show: never while locked; while free, when the game
    // shows its cursor or the window freed it.
    bool pointerShown() const;

private:
    void Free();
    bool freed_ = false;
    bool gameCursorVisible_ = true;   // the game's cursor flag when the window freed the pointer
};

}  // namespace app
