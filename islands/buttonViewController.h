#pragma once
// A view of the raft's interface shown only while a boat block is part of the raft: checked
// before the first frame (and 0.1 seconds later, once a saved raft is rebuilt) and 0.1 seconds
// after every block built or taken apart.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class buttonViewController : public engine::Component {
public:
    static constexpr float kCheckDelay = 0.1f;
    engine::Ref<engine::GameObject> View;

    void Awake() override;
    void Start() override;
    void BlocksChanged(engine::Component* sender, const std::any& param);
    // Shows View exactly when a placed boat block exists.
    void Check();
};
