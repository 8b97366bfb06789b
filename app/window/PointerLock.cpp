/*
 * Passes the mouse pointer between game and window by way of the engine's Cursor state, with
 * freed_ marking the time in which the window holds it.
 */
#include "app/window/PointerLock.h"

#include "engine/core/Application.h"

namespace app {

using engine::Cursor;
using engine::CursorLockMode;

namespace {
bool Locked() { return Cursor::lockState() == CursorLockMode::Locked; }
}  // namespace

void PointerLock::Free() {
    if (!Locked()) return;
    // Read before the cursor is hidden below; Escape and Click put it back.
    gameCursorVisible_ = Cursor::visible();
    Cursor::set_lockState(CursorLockMode::None);
    Cursor::set_visible(false);
    freed_ = true;
}

void PointerLock::Escape() {
    if (Locked()) {
        Free();
        return;
    }
    if (!freed_) return;   // the game freed it for a panel: Escape is the game's to handle
    Cursor::set_lockState(CursorLockMode::Locked);
    Cursor::set_visible(gameCursorVisible_);
    freed_ = false;
}

bool PointerLock::Click() {
    if (!freed_ || Locked()) return false;
    Cursor::set_lockState(CursorLockMode::Locked);
    Cursor::set_visible(gameCursorVisible_);
    freed_ = false;
    return true;
}

void PointerLock::FocusLost() { Free(); }

void PointerLock::AfterFrame() {
    // Free left the cursor unlocked and hidden, so anything else here is the game's doing.
    if (freed_ && (Cursor::lockState() != CursorLockMode::None || Cursor::visible())) freed_ = false;
}

bool PointerLock::pointerShown() const { return !Locked() && (freed_ || Cursor::visible()); }

}  // namespace app
