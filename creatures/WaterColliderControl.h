#pragma once
// The water volume around SharkMovement's shark: while a collider tagged "Player" stays inside its
// trigger, the shark follows and attacks that player; when the player leaves, the shark roams.
#include "creatures/SharkMovement.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class WaterColliderControl : public engine::Component {
public:
    engine::Ref<SharkMovement> _shark;
    engine::Ref<engine::AudioSource> _waterAudio;   // not used

    // Takes SharkMovement::Instance.
    void OnEnable() override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
