#pragma once
// The older fishing rod of the older bag model, driven by controls bound to its actions. A press
// throws the float along its forward axis; five seconds later the float is back on the rod and
// one unit of item 15 goes into the bag carried three levels above the rod (ToolLinks::addToBag).
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"

class FishRoad : public engine::Component {
public:
    static constexpr int kCatchItem = 15;

    float _force = 15.0f;
    engine::Ref<engine::GameObject> _float;
    float _cathTime = 5.0f;
    float _cathcTimer = 0.0f;
    float _minDistance = 0.0f;   // not used
    bool _isThrowed = false;
    engine::Vector3 _startPos{0, 0, 0}, _startAngle{0, 0, 0};
    engine::Vector3 _startFloatPos{0, 0, 0}, _startFloatAngle{0, 0, 0};
    engine::Ref<engine::Transform> _parent;
    engine::Ref<engine::Image> _multiple;   // not used by the rod's own logic

    engine::Image* Multiple() const { return _multiple.get(); }
    void set_Multiple(engine::Image* image) { _multiple = image; }

    // Remembers the rod's and the float's local poses.
    void Awake() override;
    // While thrown: counts _cathTime, then brings the float back with the catch.
    void Update() override;
    // Attaches the rod to `parent` and the float to the rod at their start poses; the float is
    // held (kinematic, still) and its collider is a trigger.
    void Init(engine::Transform* parent);
    void Action() {}
    void ActionDown();
    void ActionUp() {}
    bool IsAble() const { return true; }
};
