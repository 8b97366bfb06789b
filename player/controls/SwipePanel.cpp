/*
 * Compares the pointer with _prevPose each frame and sets both axes on every path, so no value
 * from an earlier frame lingers. ErrorPose in _prevPose means there is nothing to compare with
 * yet, so that frame only records the position. Start has to run first, because it computes the
 * pixel rectangle that Update tests.
 */
#include "player/controls/SwipePanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "platform/input/CrossPlatformInputManager.h"

using engine::Vector3;

namespace {
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

void SwipePanel::Start() {
    _prevPose = ErrorPose;
    _freezPose = ErrorPose;
    float width = float(engine::Screen::width()), height = float(engine::Screen::height());
    _startPoint = {_pivot.x * width, _pivot.y * height, 0.0f};
    _endPoint = {_pivot.width * width, _pivot.height * height, 0.0f};
}

// With the default limits of 2 and 50, a difference of -25 gives -0.5, 1 gives 0 and 80 gives 1.
// The negated test also returns 0 for a NaN maximum.
float SwipePanel::Axis(float difference) const {
    if (!(_maxSense > 0.0f)) return 0.0f;
    float d = std::min(std::abs(difference), _maxSense);
    if (d < _minSense) d = 0.0f;
    return (difference < 0.0f ? -d : d) / _maxSense;
}

void SwipePanel::SetAxes(float x, float y) {
    CrossPlatformInputManager::SetAxis(_horizontalAxisName, x);
    CrossPlatformInputManager::SetAxis(_verticalAxisName, y);
}

void SwipePanel::Update() {
    Vector3 m = CrossPlatformInputManager::mousePosition();
    bool inside = m.x >= _startPoint.x && m.x <= _endPoint.x && m.y >= _startPoint.y && m.y <= _endPoint.y;
    if (!inside || !engine::Mathf::IsFinite(m)) {
        _prevPose = ErrorPose;
        SetAxes(0.0f, 0.0f);
        return;
    }
    if (Same(_prevPose, ErrorPose)) {
        // A pointer resting where it last stopped is not a new swipe.
        _prevPose = Same(m, _freezPose) ? ErrorPose : m;
        SetAxes(0.0f, 0.0f);
        return;
    }
    if (!Same(m, _prevPose)) {
        SetAxes(Axis(m.x - _prevPose.x), Axis(m.y - _prevPose.y));
        _prevPose = m;
        return;
    }
    // Keeping the stop position lets the next frame recognise a pointer that is still resting
    // there and go on waiting.
    _freezPose = _prevPose;
    _prevPose = ErrorPose;
    SetAxes(0.0f, 0.0f);
}
