/*
 * Turns a state name into animator flags and carries animation events to the sound source and the
 * creature.
 */
#include "creatures/DinoAnimationController.h"

#include "creatures/SimplePatrolAI.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"

void DinoAnimationController::Awake() {
    RegisterMessage("PlayAttack", [this](const std::any&) { PlayAttack(); });
    RegisterMessage("Damage", [this](const std::any&) { Damage(); });
}

// With the default states, "Run" sets Attack false, Run true and Death false; "Idle" or an
// unlisted name clears all three.
void DinoAnimationController::TriggerSetter(const std::string& name) {
    engine::Animator* a = animController.get();
    if (!a) return;
    for (const std::string& state : states)
        if (state != "Idle") a->SetBool(state, state == name);
}

void DinoAnimationController::PlayAttack() {
    if (engine::AudioSource* s = source.get(); s && clip) s->PlayOneShot(clip);
}

void DinoAnimationController::Damage() {
    if (SimplePatrolAI* creature = ai.get()) creature->Damage();
}
