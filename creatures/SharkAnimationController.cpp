#include "creatures/SharkAnimationController.h"

#include "creatures/SharkController.h"

void SharkAnimationController::Awake() {
    RegisterMessage("Attack", [this](const std::any&) { Attack(); });
    RegisterMessage("Swim", [this](const std::any&) { Swim(); });
    RegisterMessage("Away", [this](const std::any&) { Away(); });
    RegisterMessage("Damage", [this](const std::any&) { Damage(); });
    RegisterMessage("PlayArgh", [this](const std::any&) { PlayArgh(); });
    RegisterMessage("StopArgh", [this](const std::any&) { StopArgh(); });
    RegisterMessage("PlayPlotDamage", [this](const std::any&) { PlayPlotDamage(); });
    RegisterMessage("StopPlotDamage", [this](const std::any&) { StopPlotDamage(); });
}

void SharkAnimationController::Attack() {
    if (engine::Animator* a = animator.get()) {
        a->SetBool("Attack", true);
        a->SetBool("Away", false);
    }
}

void SharkAnimationController::Swim() {
    if (engine::Animator* a = animator.get()) {
        a->SetBool("Attack", false);
        a->SetBool("Away", false);
    }
}

void SharkAnimationController::Away() {
    if (engine::Animator* a = animator.get()) {
        a->SetBool("Attack", false);
        a->SetBool("Away", true);
    }
}

void SharkAnimationController::Damage() {
    if (SharkController* shark = controller.get()) shark->Damage();
}

void SharkAnimationController::PlayArgh() {
    if (engine::AudioSource* s = sourceArgh.get()) s->Play();
}

void SharkAnimationController::StopArgh() {
    if (engine::AudioSource* s = sourceArgh.get()) s->Stop();
}

void SharkAnimationController::PlayPlotDamage() {
    engine::AudioSource* s = sourcePlotDamage.get();
    if (!s) return;
    s->set_volume(1.0f);
    s->Play();
}

void SharkAnimationController::StopPlotDamage() {
    if (sourcePlotDamage) StartCoroutine(FadePlotDamage());
}

engine::Routine SharkAnimationController::FadePlotDamage() {
    engine::AudioSource* s = sourcePlotDamage.get();
    if (!s) co_return;
    s->set_volume(1.0f);
    while (s->volume() > 0.0f) {
        co_await engine::NextFrame();
        s = sourcePlotDamage.get();
        if (!s) co_return;
        s->set_volume(s->volume() - 0.05f);
    }
    s->Stop();
}
