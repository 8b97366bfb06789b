#pragma once
// What both sharks' animation companions share, on the object that carries the Animator. The
// shark calls Attack, Swim and Away to set the animator's two flags; the animation's own events
// call the rest by name (the bite frame calls "Damage", which bites through the shark), so the
// damage comes only at the frames the animation chooses. Every method does nothing where its
// reference is missing.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class SharkAnimationBase : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> sourceArgh;        // the shark's snarl
    engine::Ref<engine::AudioSource> sourcePlotDamage;  // wood cracking under its teeth

    // Registers the methods below under their own names for the animation events.
    void Awake() override;

    // Flags: "Attack" true and "Away" false; both false; "Attack" false and "Away" true.
    void Attack();
    void Swim();
    void Away();
    // Forwards the bite to the shark this body belongs to.
    virtual void Damage() = 0;
    void PlayArgh();
    void StopArgh();
    // The cracking of a bitten block; a shark that bites no raft plays nothing.
    virtual void PlayPlotDamage() {}
    virtual void StopPlotDamage() {}
};
