/*
 * Holds the input device as one shared state object that InputFeed writes and Input reads. Keys
 * and mouse buttons share one array of Edges, while named buttons keep their own Edges in a map,
 * so both follow the same press and release rules. Feed calls change the state at once, and
 * EndFrame then clears what belongs to a single frame and moves touches to their next phase.
 * Nothing here locks, so feeding, reading and EndFrame must take turns on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

// The key array is indexed by enum value, so Mouse2 has to stay the last KeyCode. A key added
// after it would fall outside the range check in Key() and read as never pressed.
constexpr int kKeyCount = static_cast<int>(KeyCode::Mouse2) + 1;
constexpr int kMouseButtonCount = 3;

// One switch: held now, and whether it went down or up since the last EndFrame.
struct Edges {
    bool held = false;
    bool down = false;
    bool up = false;

    void Press() {
        // Without this test a key repeat would raise down again in a later frame, although the key
        // never went up.
        if (held)
            return;
        held = true;
        down = true;
    }
    void Release() {
        if (!held)
            return;
        // down is left as it is, so a press and release between two EndFrame calls ends with held
        // false and both edges true.
        held = false;
        up = true;
    }
};

struct TouchState {
    Touch touch;
    bool endPending = false;  // lifted in the frame it began; reported Ended next frame
};

struct InputState {
    std::array<Edges, kKeyCount> keys{};
    glm::vec2 mouse{0.0f};
    glm::vec2 scroll{0.0f};
    std::vector<TouchState> touches;
    // std::less<> lets find() take a string_view directly, so looking up a name builds no
    // std::string.
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, Edges, std::less<>> buttons;
    InputDevice lastDevice = InputDevice::KeyboardMouse;
};

InputState& State() {
    static InputState state;
    return state;
}

const Edges* Key(KeyCode key) {
    int index = static_cast<int>(key);
    // None has the valid index 0, so it needs its own test to stay unpressable.
    if (key == KeyCode::None || index < 0 || index >= kKeyCount)
        return nullptr;
    return &State().keys[static_cast<std::size_t>(index)];
}

Edges* MutableKey(KeyCode key) { return const_cast<Edges*>(Key(key)); }

// Relies on Mouse0 to Mouse2 being consecutive: button 2 gives Mouse2, while 3 or -1 gives None,
// which Key() turns into nullptr, so reads are false and feeds do nothing.
KeyCode MouseKey(int button) {
    if (button < 0 || button >= kMouseButtonCount)
        return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

const Edges* Button(std::string_view name) {
    auto& buttons = State().buttons;
    auto found = buttons.find(name);
    return found == buttons.end() ? nullptr : &found->second;
}

// The pointer leads into the touches vector, so it must not be kept across a push_back or the
// erase in EndFrame.
TouchState* FindTouch(int fingerId) {
    auto& touches = State().touches;
    auto found = std::find_if(touches.begin(), touches.end(),
                              [&](const TouchState& t) { return t.touch.fingerId == fingerId; });
    return found == touches.end() ? nullptr : &*found;
}

bool Lifted(const TouchState& t) {
    // endPending counts as lifted even though the phase still reads Began, so later moves cannot
    // shift a finger that is already gone.
    return t.endPending || t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    const Edges* k = Key(key);
    return k && k->held;
}

bool Input::GetKeyDown(KeyCode key) {
    const Edges* k = Key(key);
    return k && k->down;
}

bool Input::GetKeyUp(KeyCode key) {
    const Edges* k = Key(key);
    return k && k->up;
}

bool Input::anyKey() {
    // Mouse buttons count because they live in the same array; named buttons do not.
    const auto& keys = State().keys;
    return std::any_of(keys.begin(), keys.end(), [](const Edges& k) { return k.held; });
}

bool Input::anyKeyDown() {
    const auto& keys = State().keys;
    return std::any_of(keys.begin(), keys.end(), [](const Edges& k) { return k.down; });
}

bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }

glm::vec3 Input::mousePosition() { return glm::vec3(State().mouse, 0.0f); }
glm::vec2 Input::mouseScrollDelta() { return State().scroll; }

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        return Touch{};
    return touches[static_cast<std::size_t>(index)].touch;
}

float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

float Input::GetAxisRaw(std::string_view name) {
    const auto& axes = State().axes;
    auto found = axes.find(name);
    return found == axes.end() ? 0.0f : found->second;
}

bool Input::GetButton(std::string_view name) {
    const Edges* b = Button(name);
    return b && b->held;
}

bool Input::GetButtonDown(std::string_view name) {
    const Edges* b = Button(name);
    return b && b->down;
}

bool Input::GetButtonUp(std::string_view name) {
    const Edges* b = Button(name);
    return b && b->up;
}

void InputFeed::KeyDown(KeyCode key) {
    if (Edges* k = MutableKey(key))
        k->Press();
}

void InputFeed::KeyUp(KeyCode key) {
    if (Edges* k = MutableKey(key))
        k->Release();
}

void InputFeed::MouseButton(int button, bool down) {
    if (down)
        KeyDown(MouseKey(button));
    else
        KeyUp(MouseKey(button));
}

void InputFeed::MouseMove(glm::vec2 position) { State().mouse = position; }

void InputFeed::Scroll(glm::vec2 delta) { State().scroll += delta; }

InputDevice Input::lastDevice() { return State().lastDevice; }

void InputFeed::SetLastDevice(InputDevice device) { State().lastDevice = device; }

void InputFeed::TouchBegin(int fingerId, glm::vec2 position) {
    State().lastDevice = InputDevice::Touch;
    TouchState fresh{Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began}, false};
    // Overwriting in place keeps one entry per finger id, which is why FindTouch can stop at its
    // first match.
    if (TouchState* existing = FindTouch(fingerId)) {
        *existing = fresh;
        return;
    }
    State().touches.push_back(fresh);
}

void InputFeed::TouchMove(int fingerId, glm::vec2 position) {
    TouchState* t = FindTouch(fingerId);
    if (!t || Lifted(*t))
        return;
    // The delta adds up over several moves in a frame and must be taken before position is
    // overwritten: from x 10 to 14 to 20 it is 4 + 6 = 10.
    t->touch.deltaPosition += position - t->touch.position;
    t->touch.position = position;
    if (t->touch.phase != TouchPhase::Began)
        t->touch.phase = TouchPhase::Moved;
}

void InputFeed::TouchEnd(int fingerId, glm::vec2 position) {
    TouchState* t = FindTouch(fingerId);
    if (!t || Lifted(*t))
        return;
    t->touch.deltaPosition += position - t->touch.position;
    t->touch.position = position;
    // Setting Ended here would hide Began from a reader that looks once per frame, so the lift
    // waits for EndFrame.
    if (t->touch.phase == TouchPhase::Began) {
        t->endPending = true;
        return;
    }
    t->touch.phase = TouchPhase::Ended;
}

void InputFeed::TouchCancel(int fingerId) {
    TouchState* t = FindTouch(fingerId);
    // Lifted() would be too strict here: a touch with a pending end can still be canceled, and
    // then goes at this EndFrame instead of reporting Ended in the next frame.
    if (!t || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled)
        return;
    t->endPending = false;
    t->touch.phase = TouchPhase::Canceled;
}

void InputFeed::SetAxis(std::string_view name, float value) {
    auto& axes = State().axes;
    auto found = axes.find(name);
    if (found == axes.end()) {
        axes.emplace(std::string(name), value);
        return;
    }
    found->second = value;
}

void InputFeed::SetButton(std::string_view name, bool down) {
    auto& buttons = State().buttons;
    auto found = buttons.find(name);
    // A release of a name not seen before adds an entry but raises no edge, since the new button
    // is not held.
    if (found == buttons.end())
        found = buttons.emplace(std::string(name), Edges{}).first;
    if (down)
        found->second.Press();
    else
        found->second.Release();
}

void InputFeed::ResetAll() { State() = InputState{}; }

void InputFeed::ReleaseAll() {
    InputDevice device = State().lastDevice;
    // Starting from a fresh state drops held keys without an up edge, so GetKeyUp does not report
    // them.
    State() = InputState{};
    State().lastDevice = device;
}

void InputFeed::EndFrame() {
    InputState& state = State();
    for (Edges& k : state.keys)
        k.down = k.up = false;
    for (auto& [name, b] : state.buttons)
        b.down = b.up = false;
    state.scroll = glm::vec2(0.0f);

    // Finished touches go before pending ends are promoted below. In the other order, a tap would
    // turn Ended and be erased in the same call, and no reader would see it end.
    std::erase_if(state.touches, [](const TouchState& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (TouchState& t : state.touches) {
        t.touch.deltaPosition = glm::vec2(0.0f);
        // A tap within frame 1 reads Began there, turns Ended here, is read in frame 2 and is
        // erased by that frame's EndFrame.
        if (t.endPending) {
            t.endPending = false;
            t.touch.phase = TouchPhase::Ended;
            continue;
        }
        t.touch.phase = TouchPhase::Stationary;
    }
}

}  // namespace engine
