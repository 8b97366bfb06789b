#pragma once
// What the pooled spawner keeps on each of its objects: where it is heading, how fast, where it
// started and whether it is still travelling.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class Resource : public engine::Component {
public:
    std::vector<int> _resList;   // designer data that nothing reads
    engine::Vector3 _dir{0, 0, 0};
    float _speed = 0.0f;
    engine::Vector3 _startPoint{0, 0, 0};
    bool _isActive = false;

    const std::vector<int>& ResList() const { return _resList; }
    const engine::Vector3& Dir() const { return _dir; }
    void set_Dir(const engine::Vector3& value) { _dir = value; }
    float Speed() const { return _speed; }
    void set_Speed(float value) { _speed = value; }
    const engine::Vector3& StartPoint() const { return _startPoint; }
    void set_StartPoint(const engine::Vector3& value) { _startPoint = value; }
    bool IsActive() const { return _isActive; }
    void set_IsActive(bool value) { _isActive = value; }
};
