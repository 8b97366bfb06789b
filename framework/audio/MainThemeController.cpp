/*
 * A coroutine waits, then draws, so the theme never starts within the first interval.
 */
#include "framework/audio/MainThemeController.h"

#include "engine/math/Random.h"

using namespace engine;

void MainThemeController::Start() {
    if (!source) source = GetComponent<AudioSource>();
    StartCoroutine(MaybePlay());
}

Routine MainThemeController::MaybePlay() {
    for (;;) {
        co_await Wait(CheckInterval);
        AudioSource* s = source.get();
        if (!s || s->isPlaying() || !s->isActiveAndEnabled()) continue;
        // Draws 91 to 99 pass, nine of the hundred; 90 itself does not.
        if (Random::Range(0, 100) > PlayAbove) s->Play();
    }
}
