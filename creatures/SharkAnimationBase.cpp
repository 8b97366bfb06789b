/*
 * Connects animation events to methods by name and turns the shark's behaviour into two animator
 * flags. Attack, Swim and Away each write both flags, so the result does not depend on what was
 * set before.
 */
#include "creatures/SharkAnimationBase.h"

void SharkAnimationBase::Awake() {
    RegisterMessage("Attack", [this](const std::any&) { Attack(); });
    RegisterMessage("Swim", [this](const std::any&) { Swim(); });
    RegisterMessage("Away", [this](const std::any&) { Away(); });
    // Damage is virtual, so this one registration reaches the derived shark's own bite; the
    // plot-damage pair below works the same way.
    RegisterMessage("Damage", [this](const std::any&) { Damage(); });
    RegisterMessage("PlayArgh", [this](const std::any&) { PlayArgh(); });
    RegisterMessage("StopArgh", [this](const std::any&) { StopArgh(); });
    RegisterMessage("PlayPlotDamage", [this](const std::any&) { PlayPlotDamage(); });
    RegisterMessage("StopPlotDamage", [this](const std::any&) { StopPlotDamage(); });
}

void SharkAnimationBase::Attack() {
    if (engine::Animator* a = animator.get()) {
        a->SetBool("Attack", true);
        a->SetBool("Away", false);
    }
}

// Swimming has no flag of its own: it is what remains with both off.
void SharkAnimationBase::Swim() {
    if (engine::Animator* a = animator.get()) {
        a->SetBool("Attack", false);
        a->SetBool("Away", false);
    }
}

void SharkAnimationBase::Away() {
    if (engine::Animator* a = animator.get()) {
        a->SetBool("Attack", false);
        a->SetBool("Away", true);
    }
}

void SharkAnimationBase::PlayArgh() {
    if (engine::AudioSource* s = sourceArgh.get()) s->Play();
}

void SharkAnimationBase::StopArgh() {
    if (engine::AudioSource* s = sourceArgh.get()) s->Stop();
}
