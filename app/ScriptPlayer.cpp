/*
 * Replays a list of timed events as if a person were at the keyboard, mouse, touch screen or
 * gamepad. Feed runs before each frame: it first lets go of what the previous frame pressed, then
 * passes each due event to Play, and last hands over what the virtual pad produced. Play builds
 * SDL events for keys and the mouse, calls InputFeed directly for touches and sets the pad's state
 * through Pad. The place in the list, the pending releases and the pointer carry over between
 * frames, and once an error is set nothing more plays.
 */
#include "app/ScriptPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "app/ReadText.h"
#include "app/window/PointerLock.h"
#include "app/window/SdlInput.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

using Kind = ScriptEvent::Kind;

// How many of the texts on screen an error lists when the one to click is not among them.
constexpr size_t kTextsListed = 20;




}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, std::string name)
    : events_(std::move(events)), name_(std::move(name)) {}

// Holds up to three SDL resources and releases them in reverse order: the handle is closed before
// its device is detached, and the subsystem goes last. Each member records whether its step
// succeeded, so a pad that was only partly set up gives back just what it got.
struct ScriptPlayer::VirtualPad {
    int index = -1;
    SDL_Joystick* joystick = nullptr;
    bool subsystem = false;
    ~VirtualPad() {
        if (joystick) SDL_JoystickClose(joystick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
};

// Defaulted here, where VirtualPad is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
ScriptPlayer::~ScriptPlayer() = default;
ScriptPlayer::ScriptPlayer(ScriptPlayer&&) noexcept = default;
ScriptPlayer& ScriptPlayer::operator=(ScriptPlayer&&) noexcept = default;

bool ScriptPlayer::AttachPad(int line) {
    {
        // Built in a local pointer and moved to pad_ only on success, so a non-null pad_ has an
        // open joystick and a failed attempt releases itself on return.
        auto pad = std::make_unique<VirtualPad>();
        pad->subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        SDL_VirtualJoystickDesc desc;
        // Clears the fields not set below, so that SDL finds null callbacks instead of garbage.
        std::memset(&desc, 0, sizeof desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // One axis and one button for each of the game controller's, which lets Pad use SDL's
        // controller enums as joystick indexes.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Scripted gamepad";
        pad->index = pad->subsystem ? SDL_JoystickAttachVirtualEx(&desc) : -1;
        if (pad->index >= 0) pad->joystick = SDL_JoystickOpen(pad->index);
        if (!pad->joystick) {
            // The message is put together before the return destroys the pad, whose SDL calls
            // could replace the error text.
            error_ = name_ + " line " + std::to_string(line) + ": no virtual gamepad could be plugged in (" +
                     SDL_GetError() + ")";
            return false;
        }
        pad_ = std::move(pad);
    }
    return true;
}

bool ScriptPlayer::Pad(const ScriptEvent& e) {
    if (!pad_) return false;
    SDL_Joystick* joystick = pad_->joystick;
    // Scales -1..1 to SDL's axis range and clamps what lies outside: 0.5 gives 16384, 1.5 gives
    // 32767 and -1 gives -32767.
    auto axis = [](float v) { return Sint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); };
    switch (e.kind) {
        case Kind::PadDown:
        // Only the press happens here; Play queues the release for the next frame.
        case Kind::PadPress: SDL_JoystickSetVirtualButton(joystick, e.button, 1); break;
        case Kind::PadUp: SDL_JoystickSetVirtualButton(joystick, e.button, 0); break;
        // For sticks and triggers e.button picks the side: 0 is left, anything else right.
        case Kind::PadStick:
            // The pad's y axis grows downwards; the script's grows up, as the view does.
            SDL_JoystickSetVirtualAxis(joystick, e.button == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX, axis(e.x));
            SDL_JoystickSetVirtualAxis(joystick, e.button == 0 ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY, axis(-e.y));
            break;
        case Kind::PadTrigger:
            SDL_JoystickSetVirtualAxis(joystick, e.button == 0 ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                                       axis(e.x));
            break;
        default: break;
    }
    return true;
}

void ScriptPlayer::DeliverPadEvents(int height, SdlInput& input, PointerLock& pointer) {
    if (!pad_) return;
    // Pad only changes the virtual device's state, so SDL must update and pump before there are
    // events to read. The peep below takes just the game-controller range, which leaves window,
    // key and mouse events queued for the window's own loop.
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED) > 0)
        RouteInputEvent(e, height, input, pointer);
}

bool ScriptPlayer::Feed(double now, int width, int height, SdlInput& input, PointerLock& pointer) {
    if (!error_.empty()) return false;
    // Puts the pointer in the middle of the screen at the start, so a button or look line that
    // comes before any move works from there.
    if (next_ == 0 && pending_.empty() && pointerX_ == 0 && pointerY_ == 0) {
        pointerX_ = float(width) / 2;
        pointerY_ = float(height) / 2;
    }
    // The pad is plugged in before the first frame, so the window has opened it by the time its
    // first line plays: SDL reports changes only on pads that are open.
    if (!pad_ && !padTried_) {
        // One search and one attempt per player, whether or not the script has pad lines.
        padTried_ = true;
        auto padLine = std::find_if(events_.begin(), events_.end(), [](const ScriptEvent& e) {
            return e.kind == Kind::PadDown || e.kind == Kind::PadUp || e.kind == Kind::PadPress ||
                   e.kind == Kind::PadStick || e.kind == Kind::PadTrigger;
        });
        if (padLine != events_.end()) {
            if (!AttachPad(padLine->line)) return false;
            DeliverPadEvents(height, input, pointer);
        }
    }
    // Releases wait one frame, so the game sees the press in one frame and the release in the next.
    std::vector<Pending> due;
    // Emptying pending_ first keeps the frames apart: releases queued by the lines played below
    // wait there for the next call. As old releases go ahead of new lines, a key pressed in two
    // successive frames goes up before it goes down again.
    due.swap(pending_);
    for (const Pending& p : due) {
        if (p.kind == Kind::Press) RouteInputEvent(KeyEvent(false, p.key), height, input, pointer);
        // No line of this frame has moved the pointer yet, so the button comes up where the last
        // frame left it.
        if (p.kind == Kind::Click || p.kind == Kind::ClickLabel)
            RouteInputEvent(ButtonEvent(false, p.button, pointerX_, pointerY_), height, input, pointer);
        if (p.kind == Kind::Tap) engine::InputFeed::TouchEnd(p.finger, {tapX_, float(height) - tapY_});
        if (p.kind == Kind::PadPress && pad_) SDL_JoystickSetVirtualButton(pad_->joystick, p.button, 0);
    }
    // A small epsilon: a time written as 0.1 falls on the frame that reaches 0.1 in steps of 1/60.
    while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
        const ScriptEvent& e = events_[next_++];
        if (!Play(e, width, height, input, pointer)) return false;
    }
    // Comes after the loop, so that both the pad releases above and this frame's pad lines reach
    // the coming frame.
    DeliverPadEvents(height, input, pointer);
    return true;
}

bool ScriptPlayer::Play(const ScriptEvent& e, int width, int height, SdlInput& input, PointerLock& pointer) {
    auto route = [&](const SDL_Event& event) { RouteInputEvent(event, height, input, pointer); };
    // Script y counts down from the top and the input model's y up from the bottom: at height 720,
    // y 100 becomes 620. Mouse events take the script's y unchanged.
    auto inputPoint = [&](float x, float y) { return glm::vec2(x, float(height) - y); };
    std::string where;
    switch (e.kind) {
        case Kind::KeyDown: route(KeyEvent(true, e.key)); break;
        case Kind::KeyUp: route(KeyEvent(false, e.key)); break;
        case Kind::Press:
            route(KeyEvent(true, e.key));
            pending_.push_back({e.kind, e.key, 0, 0});
            break;
        case Kind::Move:
            pointerX_ = e.x;
            pointerY_ = e.y;
            route(MotionEvent(pointerX_, pointerY_, 0, 0));
            break;
        case Kind::Look:
            // The position stops at the screen's edge while the motion is sent in full, so a long
            // look keeps turning: at width 1280, a look of 50 from x 1270 ends at 1279 but still
            // reports 50. The inner max keeps the clamp's bounds in order when a size is 0.
            pointerX_ = std::clamp(pointerX_ + e.x, 0.0f, float(std::max(0, width - 1)));
            pointerY_ = std::clamp(pointerY_ + e.y, 0.0f, float(std::max(0, height - 1)));
            route(MotionEvent(pointerX_, pointerY_, e.x, e.y));
            break;
        case Kind::ButtonDown: route(ButtonEvent(true, e.button, pointerX_, pointerY_)); break;
        case Kind::ButtonUp: route(ButtonEvent(false, e.button, pointerX_, pointerY_)); break;
        case Kind::ClickLabel:
        case Kind::Click: {
            float x = e.x, y = e.y;
            if (e.kind == Kind::ClickLabel) {
                // The text as the window would draw it this moment; the topmost one wins, as the
                // person's click lands on what is in front.
                engine::UiDrawList list;
                engine::BuildUiDrawList(list);
                const engine::UiDrawCommand* found = nullptr;
                // An exact match anywhere on screen beats one that differs in case, even if that
                // one is in front; case is ignored only in the second pass.
                for (bool foldCase : {false, true}) {
                    const std::string wanted = ReadText(e.label, foldCase);
                    for (auto it = list.rbegin(); it != list.rend() && !found; ++it) {
                        // Fully transparent text cannot be seen, so it cannot be clicked either.
                        if (it->kind != engine::UiDrawCommand::Kind::Text || it->color.a <= 0) continue;
                        if (ReadText(it->text, foldCase) == wanted) found = &*it;
                    }
                    if (found) break;
                }
                if (!found) {
                    // Each text once, in drawing order: a screen shows many counts of "0".
                    std::string shown;
                    std::vector<std::string> seen;
                    for (const auto& c : list) {
                        const std::string text = ReadText(c.text, false);
                        if (c.kind != engine::UiDrawCommand::Kind::Text || text.empty()) continue;
                        if (std::find(seen.begin(), seen.end(), text) != seen.end()) continue;
                        // Reached only by a text not listed yet, so the dots appear only when
                        // there is at least one more to show.
                        if (seen.size() == kTextsListed) {
                            shown += ", ...";
                            break;
                        }
                        seen.push_back(text);
                        shown += (shown.empty() ? "\"" : ", \"") + text + "\"";
                    }
                    error_ = name_ + " line " + std::to_string(e.line) + ": no text \"" + e.label +
                             "\" is on screen to click" + (shown.empty() ? " (none is)" : " (on screen: " + shown + ")");
                    return false;
                }
                // The middle of the part of the text's rectangle that shows.
                const engine::UiRect& r = found->rect;
                const engine::UiRect& c = found->clip;
                // Intersects the text's rectangle, its clip and the screen. Text from x 100 to 300
                // in a clip from 150 to 600 shows from 150 to 300, so the click lands at 225.
                float left = std::max({r.x, c.x, 0.0f}), top = std::max({r.y, c.y, 0.0f});
                float right = std::min({r.x + r.width, c.x + c.width, float(width)});
                float bottom = std::min({r.y + r.height, c.y + c.height, float(height)});
                x = (left + right) / 2;
                y = (top + bottom) / 2;
            }
            pointerX_ = x;
            pointerY_ = y;
            // The motion goes first, so the pointer is already on the target when the button goes
            // down. Feed sends the release next frame from pointerX_ and pointerY_.
            route(MotionEvent(x, y, 0, 0));
            route(ButtonEvent(true, 0, x, y));
            pending_.push_back({e.kind, 0, 0, 0});
            char text[64];
            std::snprintf(text, sizeof text, " at (%.0f, %.0f)", x, y);
            where = text;
            // As in the window, a pointer locked for looking around stays in the middle: the click
            // is the action button there, not a press on what the script aimed at.
            if (engine::Cursor::lockState() == engine::CursorLockMode::Locked)
                where += " (the pointer is locked for looking around, so it acts in the middle of the screen)";
            break;
        }
        case Kind::Scroll: {
            SDL_Event wheel;
            std::memset(&wheel, 0, sizeof wheel);
            wheel.type = SDL_MOUSEWHEEL;
            // SDL's integer wheel fields hold whole steps, so 1.5 scrolls 2 and 0.4 scrolls
            // nothing.
            wheel.wheel.x = int(std::lround(e.x));
            wheel.wheel.y = int(std::lround(e.y));
            wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            route(wheel);
            break;
        }
        case Kind::TouchBegin: engine::InputFeed::TouchBegin(e.finger, inputPoint(e.x, e.y)); break;
        case Kind::TouchMove: engine::InputFeed::TouchMove(e.finger, inputPoint(e.x, e.y)); break;
        case Kind::TouchEnd: engine::InputFeed::TouchEnd(e.finger, inputPoint(e.x, e.y)); break;
        case Kind::TouchCancel: engine::InputFeed::TouchCancel(e.finger); break;
        case Kind::Tap:
            // Kept in script coordinates for Feed, which ends the touch at this same spot one
            // frame later.
            tapX_ = e.x;
            tapY_ = e.y;
            engine::InputFeed::TouchBegin(0, inputPoint(e.x, e.y));
            pending_.push_back({e.kind, 0, 0, 0});
            break;
        case Kind::PadDown:
        case Kind::PadUp:
        case Kind::PadStick:
        case Kind::PadTrigger:
            if (!Pad(e)) return false;
            break;
        case Kind::PadPress:
            if (!Pad(e)) return false;
            // SDL sees the pad's state only when it is updated, so a release set in this same call
            // would leave no press to report.
            pending_.push_back({e.kind, 0, e.button, 0});
            break;
        // Only raises the flag: other lines due now still play, and the caller ends the run after
        // the frame.
        case Kind::Quit: quit_ = true; break;
    }
    // The log gives the time written in the script, which can be slightly earlier than the frame
    // that played it.
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", e.time);
    engine::Log::Info("Input script line " + std::to_string(e.line) + " at " + time + " s: " + e.text + where);
    return true;
}

}  // namespace app
