#pragma once
// Moves its object round a circle of `radius` in the x-y plane (a hint's pointing hand circling
// what it points at), one turn every 2 pi / speed seconds. The centre is where the object stands
// before its first frame, and again whenever it is enabled later; disabling puts the object back
// on the centre, so a hint moved while hidden circles its new place once shown again.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class HandRotate : public engine::Component {
public:
    float angle = 0.0f;           // radians
    float speed = 1.2566371f;     // radians per second: one turn in 5 seconds
    float radius = 1.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Vector3 centre() const { return centre_; }

private:
    engine::Vector3 centre_{0.0f};
    bool started_ = false;
};
