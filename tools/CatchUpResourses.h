#pragma once
// Sits on every drifting resource: a hook that touches the resource's trigger volume while it is
// being pulled back (HoockController::isBack) takes it along. The resource is attached to the
// hook, glides onto it, and is added to the hook's ListLoot, which the hook empties into the
// inventory when it docks. A resource the hook passes through in flight is not caught.
#include "engine/core/Component.h"

class CatchUpResourses : public engine::Component {
public:
    static constexpr float kGlide = 10.0f;   // lerp factor per second towards the hook
    bool isAutoMove = false;                 // attached to the hook and gliding onto it

    // A collider tagged "Hoock" entering while the hook is coming back.
    void OnTriggerEnter(engine::Collider* other) override;
    // While attached: each local coordinate moves towards 0.
    void Update() override;
};
