/*
 * Enabled pads register in one shared list, and TouchControls answers by name from that list.
 * Drags go through Feed() into a running total for the current frame, and readers get the finished
 * total of the frame before. Feeding and reading both call Roll() first, which is what makes the
 * result independent of component order.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "platform/input/CrossPlatformInputManager.h"

namespace {

// Enabled pads, in the order they were enabled. Handles, so a pad destroyed without being
// disabled first reads as gone.
std::vector<engine::Ref<TouchPad>>& pads() {
    // Allocated once and not deleted, so the list still exists if a pad is disabled during static
    // destruction at exit.
    static auto* list = new std::vector<engine::Ref<TouchPad>>();
    return *list;
}

bool Finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// Moves the totals on at the first call of a frame; later calls in that frame return early. It is
// const with mutable fields because reading the axes may be that first call.
void TouchPad::Roll() const {
    int frame = engine::Time::frameCount();
    if (frame == frame_) return;
    // Movement counts only if it belongs to the frame just before. Fed in frame 7 and first rolled
    // in frame 8 it is kept; first rolled in frame 9 it is stale and reads as zero.
    previous_ = frame_ == frame - 1 ? current_ : engine::Vector2(0.0f);
    current_ = engine::Vector2(0.0f);
    frame_ = frame;
}

engine::Vector2 TouchPad::axes() const {
    Roll();
    return previous_;
}

void TouchPad::Feed(engine::Vector2 pixels) {
    if (!Finite(pixels)) return;
    engine::Vector2 added = pixels * sensitivity;
    // Finite pixels can still overflow when multiplied, and one infinity or NaN would spoil the
    // whole frame's sum.
    if (!Finite(added)) return;
    // Must come before the addition, or the movement would join an older frame's total.
    Roll();
    current_ += added;
}

void TouchPad::OnEnable() {
    auto& list = pads();
    // Removing this pad before adding it keeps it in the list once, so its axes are not summed
    // twice; dead handles go in the same pass.
    std::erase_if(list, [this](const engine::Ref<TouchPad>& p) { return !p || p.get() == this; });
    list.emplace_back(this);
}

void TouchPad::OnDisable() {
    std::erase_if(pads(), [this](const engine::Ref<TouchPad>& p) { return !p || p.get() == this; });
}

void TouchPad::OnPointerDown(engine::PointerEventData&) {}

void TouchPad::OnInitializePotentialDrag(engine::PointerEventData& eventData) { eventData.useDragThreshold = false; }

void TouchPad::OnDrag(engine::PointerEventData& eventData) { Feed(eventData.delta); }

engine::Vector2 TouchControls::GetAxes(std::string_view name) {
    engine::Vector2 sum(0.0f);
    for (const auto& ref : pads())
        if (TouchPad* pad = ref.get(); pad && pad->controlName == name) sum += pad->axes();
    if (name == LookPad && CrossPlatformInputManager::hardwareInput() &&
        engine::Cursor::lockState() == engine::CursorLockMode::Locked) {
        // One pixel of mouse motion is 0.1 on the axis, and 0.1 * 10 * 0.02 = 0.02, the same as
        // one pixel of drag.
        engine::Vector2 mouse(engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y"));
        // The mouse is scaled as a pad of default sensitivity would scale the same movement.
        if (Finite(mouse)) sum += mouse * (PixelsPerMouseAxis * TouchPad::DefaultSensitivity);
    }
    return sum;
}

float TouchControls::GetAxis(std::string_view name, TouchAxis axis) {
    engine::Vector2 v = GetAxes(name);
    return axis == TouchAxis::Horizontal ? v.x : v.y;
}

TouchPad* TouchControls::Find(std::string_view name) {
    for (const auto& ref : pads())
        if (TouchPad* pad = ref.get(); pad && pad->controlName == name) return pad;
    return nullptr;
}
