#include "player/controls/CameraRotation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Math.h"

void CameraRotation::Awake() { _rad = transform()->position().z; }

void CameraRotation::Update() {
    if (!(_time > 0.0f) || !std::isfinite(_time)) return;
    _gameTime += engine::Time::deltaTime();
    // Whole turns are dropped (rounded down, so the time stays within one turn whatever the
    // frame length).
    if (_gameTime > _time) _gameTime -= std::floor(_gameTime / _time) * _time;
    float a = 2.0f * engine::Mathf::PI * _gameTime / _time;
    engine::Transform* t = transform();
    engine::Vector3 position = t->position();
    t->set_position({std::sin(a) * 10.0f, position.y, std::cos(a) * 10.0f});
    t->set_eulerAngles({t->eulerAngles().x, a * engine::Mathf::Rad2Deg + 180.0f, 0.0f});
}
