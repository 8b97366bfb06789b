/*
 * Merges values set by on-screen controls with the engine's device input, looking at the virtual
 * side first and at the device only while hardware input is on. Axes hold plain levels, whereas
 * buttons hold a level plus the frame numbers of their last press and release. Edges are worked
 * out by comparing those numbers with the current frame, so nothing has to clear them. All of it
 * sits in one state object, created on first use together with the hook that empties it on a
 * runtime reset.
 */
#include "platform/input/CrossPlatformInputManager.h"

#include <cmath>
#include <map>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

struct VirtualButton {
    bool held = false;
    // Frames in which the last press and release happened; they read as edges one frame later.
    int pressedFrame = -2;
    // With -2 a fresh button shows no edge even at frame count 0, where a stamp of -1 would match.
    int releasedFrame = -2;
};

struct State {
    // The transparent comparator lets find() take a string_view without building a string.
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, VirtualButton, std::less<>> buttons;
    bool hardware = true;
};

// A runtime reset (a new test, a fresh game) starts the frame count again, so edges stamped
// with the old frame numbers would read as new presses: forget them with everything else.
class ResetHook final : public engine::EngineSystem {
public:
    void OnReset() override { CrossPlatformInputManager::ResetAll(); }
};

// Never destroyed, like the runtime that keeps the hook: statics torn down at exit may still
// reset it.
State& state() {
    // The initialiser runs once, so the hook is registered a single time, on the first use of any
    // input function.
    static State* s = [] {
        engine::Runtime::Get().AddSystem(new ResetHook());
        return new State();
    }();
    return *s;
}

// A press stamped in frame 10 is false in frame 10, true for every reader in frame 11 and false
// again from frame 12.
bool ReadsAsEdge(int stampedFrame) { return stampedFrame == engine::Time::frameCount() - 1; }

}  // namespace

bool CrossPlatformInputManager::hardwareInput() { return state().hardware; }
void CrossPlatformInputManager::set_hardwareInput(bool on) { state().hardware = on; }

void CrossPlatformInputManager::RegisterVirtualAxis(std::string_view name) {
    state().axes.try_emplace(std::string(name), 0.0f);
}

void CrossPlatformInputManager::UnRegisterVirtualAxis(std::string_view name) {
    auto& axes = state().axes;
    if (auto it = axes.find(name); it != axes.end()) axes.erase(it);
}

bool CrossPlatformInputManager::AxisExists(std::string_view name) { return state().axes.contains(name); }

void CrossPlatformInputManager::SetAxis(std::string_view name, float value) {
    // A stored NaN would compare unequal to zero, so GetAxis would return it and hide the device.
    // A rejected value does not register the axis either.
    if (!std::isfinite(value)) return;
    auto& axes = state().axes;
    if (auto it = axes.find(name); it != axes.end()) {
        it->second = value;
        return;
    }
    axes.emplace(std::string(name), value);
}

void CrossPlatformInputManager::SetAxisZero(std::string_view name) { SetAxis(name, 0.0f); }

float CrossPlatformInputManager::GetAxis(std::string_view name) {
    const State& s = state();
    // The two sources are never added: a virtual 0.3 wins over a device 1.0, while a virtual 0
    // lets the 1.0 through.
    if (auto it = s.axes.find(name); it != s.axes.end() && it->second != 0.0f) return it->second;
    return s.hardware ? engine::Input::GetAxis(name) : 0.0f;
}

float CrossPlatformInputManager::GetAxisRaw(std::string_view name) { return GetAxis(name); }

void CrossPlatformInputManager::RegisterVirtualButton(std::string_view name) {
    state().buttons.try_emplace(std::string(name));
}

void CrossPlatformInputManager::UnRegisterVirtualButton(std::string_view name) {
    auto& buttons = state().buttons;
    // Erasing drops the held state and any edge not yet read, so removing a held button produces
    // no virtual GetButtonUp.
    if (auto it = buttons.find(name); it != buttons.end()) buttons.erase(it);
}

bool CrossPlatformInputManager::ButtonExists(std::string_view name) { return state().buttons.contains(name); }

void CrossPlatformInputManager::SetButtonDown(std::string_view name) {
    auto& buttons = state().buttons;
    auto it = buttons.find(name);
    if (it == buttons.end()) it = buttons.emplace(std::string(name), VirtualButton{}).first;
    // Without this return, a control that repeats the call every frame would keep moving the
    // stamp, and GetButtonDown would stay true.
    if (it->second.held) return;
    it->second.held = true;
    it->second.pressedFrame = engine::Time::frameCount();
}

void CrossPlatformInputManager::SetButtonUp(std::string_view name) {
    auto& buttons = state().buttons;
    auto it = buttons.find(name);
    if (it == buttons.end() || !it->second.held) return;
    // The press stamp is left alone, so a tap pressed and released within frame 10 reports both
    // edges in frame 11, although GetButton is already false by then.
    it->second.held = false;
    it->second.releasedFrame = engine::Time::frameCount();
}

bool CrossPlatformInputManager::GetButton(std::string_view name) {
    const State& s = state();
    // The held level shows at once, one frame before GetButtonDown reports the press.
    if (auto it = s.buttons.find(name); it != s.buttons.end() && it->second.held) return true;
    return s.hardware && engine::Input::GetButton(name);
}

bool CrossPlatformInputManager::GetButtonDown(std::string_view name) {
    const State& s = state();
    if (auto it = s.buttons.find(name); it != s.buttons.end() && ReadsAsEdge(it->second.pressedFrame)) return true;
    return s.hardware && engine::Input::GetButtonDown(name);
}

bool CrossPlatformInputManager::GetButtonUp(std::string_view name) {
    const State& s = state();
    if (auto it = s.buttons.find(name); it != s.buttons.end() && ReadsAsEdge(it->second.releasedFrame)) return true;
    return s.hardware && engine::Input::GetButtonUp(name);
}

engine::Vector3 CrossPlatformInputManager::mousePosition() {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        engine::Touch touch = engine::Input::GetTouch(i);
        // A finger that has just lifted can still be listed, so ended and cancelled touches are
        // passed over in favour of the next one still down.
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) continue;
        return {touch.position.x, touch.position.y, 0.0f};
    }
    return engine::Input::mousePosition();
}

void CrossPlatformInputManager::ResetAll() {
    State& s = state();
    // Registrations go as well as values: AxisExists and ButtonExists return false until a name is
    // registered or set again.
    s.axes.clear();
    s.buttons.clear();
    s.hardware = true;
}
