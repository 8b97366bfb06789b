#pragma once
// The island creature's animation companion, on the body model beside the Animator. It turns the
// creature's state into the animator's flags ("Attack", "Run", "Death"; "Idle" is all of them off),
// plays the attack call, and passes the attack animation's bite frame on to the creature. The
// animation's own events call "PlayAttack" and "Damage" by name. Every method does nothing where
// its reference is missing (the bite frames of a dead body bite no one).
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine
class SimplePatrolAI;

class DinoAnimationController : public engine::Component {
public:
    engine::Ref<SimplePatrolAI> ai;
    engine::Ref<engine::Animator> animController;
    engine::AudioClipPtr clip;                     // the attack call
    engine::Ref<engine::AudioSource> source;
    std::vector<std::string> states{"Idle", "Attack", "Run", "Death"};

    // Registers "PlayAttack" and "Damage" for the animation events.
    void Awake() override;

    // Sets every flag named in `states` except "Idle" to whether it is `name`.
    void TriggerSetter(const std::string& name);
    void Attack() { TriggerSetter("Attack"); }
    void Run() { TriggerSetter("Run"); }
    void Die() { TriggerSetter("Death"); }
    void Stay() { TriggerSetter("Idle"); }
    // Plays `clip` on `source` once.
    void PlayAttack();
    // The bite frame: SimplePatrolAI::Damage.
    void Damage();
};
