#pragma once
// The swimmer shark's animation companion: the same flags and calls as the raft shark's
// (SharkAnimationController), with the bite forwarded to SharkAngerController::Damage. There is
// no raft under its teeth, so the plot-damage calls do nothing.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class SharkAngerController;

class SharkAngerAnimationController : public engine::Component {
public:
    engine::Ref<SharkAngerController> controller;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> sourceArgh;
    engine::Ref<engine::AudioSource> sourcePlotDamage;   // kept for the designer; never played

    // Registers the methods below under their own names for the animation events.
    void Awake() override;

    // Flags: "Attack" true and "Away" false; both false; "Attack" false and "Away" true.
    void Attack();
    void Swim();
    void Away();
    // Forwards the bite to the shark (SharkAngerController::Damage).
    void Damage();
    void PlayArgh();
    void StopArgh();
    void PlayPlotDamage() {}
    void StopPlotDamage() {}
};
