#include "creatures/SharkAngerAnimationController.h"

#include "creatures/SharkAngerController.h"

void SharkAngerAnimationController::Awake() {
    RegisterMessage("Attack", [this](const std::any&) { Attack(); });
    RegisterMessage("Swim", [this](const std::any&) { Swim(); });
    RegisterMessage("Away", [this](const std::any&) { Away(); });
    RegisterMessage("Damage", [this](const std::any&) { Damage(); });
    RegisterMessage("PlayArgh", [this](const std::any&) { PlayArgh(); });
    RegisterMessage("StopArgh", [this](const std::any&) { StopArgh(); });
    RegisterMessage("PlayPlotDamage", [this](const std::any&) { PlayPlotDamage(); });
    RegisterMessage("StopPlotDamage", [this](const std::any&) { StopPlotDamage(); });
}

void SharkAngerAnimationController::Attack() {
    if (engine::Animator* a = animator.get()) {
        a->SetBool("Attack", true);
        a->SetBool("Away", false);
    }
}

void SharkAngerAnimationController::Swim() {
    if (engine::Animator* a = animator.get()) {
        a->SetBool("Attack", false);
        a->SetBool("Away", false);
    }
}

void SharkAngerAnimationController::Away() {
    if (engine::Animator* a = animator.get()) {
        a->SetBool("Attack", false);
        a->SetBool("Away", true);
    }
}

void SharkAngerAnimationController::Damage() {
    if (SharkAngerController* shark = controller.get()) shark->Damage();
}

void SharkAngerAnimationController::PlayArgh() {
    if (engine::AudioSource* s = sourceArgh.get()) s->Play();
}

void SharkAngerAnimationController::StopArgh() {
    if (engine::AudioSource* s = sourceArgh.get()) s->Stop();
}
