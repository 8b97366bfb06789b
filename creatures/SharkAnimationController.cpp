/*
 * Forwards the bite and plays the cracking sound, with a fade spread over frames by a routine.
 */
#include "creatures/SharkAnimationController.h"

#include "creatures/SharkController.h"

void SharkAnimationController::Damage() {
    if (SharkController* shark = controller.get()) shark->Damage();
}

void SharkAnimationController::PlayPlotDamage() {
    engine::AudioSource* s = sourcePlotDamage.get();
    if (!s) return;
    // A finished fade leaves the volume at zero, so it is raised before playing.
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
        // The source may have gone during the wait, so it is looked up again.
        s = sourcePlotDamage.get();
        if (!s) co_return;
        s->set_volume(s->volume() - 0.05f);
    }
    s->Stop();
}
