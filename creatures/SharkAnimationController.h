#pragma once
// The raft shark's animation companion, on the object that carries its Animator. The shark calls
// Attack, Swim and Away to set the animator's two flags; the animation's own events call the rest
// by name (the bite frame calls "Damage", which bites through the shark), so the damage comes
// only at the frames the animation chooses. Every method does nothing where its reference is
// missing.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class SharkController;

class SharkAnimationController : public engine::Component {
public:
    engine::Ref<SharkController> controller;   // the shark this body belongs to
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> sourceArgh;        // the shark's snarl
    engine::Ref<engine::AudioSource> sourcePlotDamage;  // wood cracking under its teeth

    // Registers the methods below under their own names for the animation events.
    void Awake() override;

    // Flags: "Attack" true and "Away" false; both false; "Attack" false and "Away" true.
    void Attack();
    void Swim();
    void Away();
    // Forwards the bite to the shark (SharkController::Damage).
    void Damage();
    void PlayArgh();
    void StopArgh();
    // Plays the cracking at full volume.
    void PlayPlotDamage();
    // Fades the cracking out from full volume by 0.05 a frame and stops it once it is silent.
    void StopPlotDamage();

private:
    engine::Routine FadePlotDamage();
};
