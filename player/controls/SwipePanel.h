#pragma once
// A swipe area that feeds two virtual axes of the cross-platform input ("Mouse X" and "Mouse Y"
// unless renamed) from pointer movement inside a screen rectangle given as fractions of the
// screen. Each frame an axis is the movement since the previous frame, between _minSense and
// _maxSense pixels, divided by _maxSense (so -1 to 1; smaller movements read 0). A pointer that
// stops, leaves the area or has just arrived reads 0; one that stopped starts again only once it
// moves away from where it stopped.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UiDrawList.h"

class SwipePanel : public engine::Component {
public:
    engine::Vector3 ErrorPose{-99999.0f, -99999.0f, 0.0f};   // no previous position
    std::string _horizontalAxisName = "Mouse X";
    std::string _verticalAxisName = "Mouse Y";
    float _minSense = 2.0f;                                    // pixels
    float _maxSense = 50.0f;                                   // pixels
    // The area: x and y are the lower-left corner, width and height the upper-right corner, all
    // as fractions of the screen (origin bottom-left).
    engine::UiRect _pivot{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Vector3 _startPoint{0.0f};
    engine::Vector3 _endPoint{0.0f};
    engine::Vector3 _prevPose{0.0f};
    engine::Vector3 _freezPose{0.0f};

    // Resets the pointer memory and turns the area into pixels of the current screen.
    void Start() override;
    void Update() override;

private:
    float Axis(float difference) const;
    void SetAxes(float x, float y);
};
