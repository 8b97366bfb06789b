/*
 * Runs the message's fade as nested routines: Cycle awaits FadeIn, Hold and FadeOut in turn, and
 * the fades write their progress through SetAlpha once a frame.
 */
#include "notifications/ApearingMessage.h"

#include "engine/core/Time.h"

using namespace engine;

void ApearingMessage::SetAlpha(float value) {
    for (const Ref<Graphic>& g : workWith)
        if (Graphic* graphic = g.get()) graphic->color.a = value;
}

void ApearingMessage::Apear() { StartCoroutine(Cycle()); }

Routine ApearingMessage::Cycle() {
    co_await FadeIn();
    co_await Hold();
    co_await FadeOut();
}

Routine ApearingMessage::FadeIn() {
    float i = 0.0f;
    SetAlpha(0.0f);
    co_await NextFrame();
    // With apearTime 0.5, a frame of 0.1 seconds adds 0.2 to the alpha.
    for (;;) {
        // A fade time of zero or less shows the message at once.
        i = apearTime > 0.0f ? i + Time::deltaTime() / apearTime : 1.0f;
        if (i >= 1.0f) break;
        SetAlpha(i);
        co_await NextFrame();
    }
    SetAlpha(1.0f);
}

Routine ApearingMessage::Hold() { co_await Wait(waitTime); }

Routine ApearingMessage::FadeOut() {
    float i = 1.0f;
    SetAlpha(1.0f);
    co_await NextFrame();
    for (;;) {
        i = disapearTime > 0.0f ? i - Time::deltaTime() / disapearTime : 0.0f;
        if (i <= 0.0f) break;
        SetAlpha(i);
        co_await NextFrame();
    }
    // The loop leaves before writing a value at or below zero, so the end value is set here.
    SetAlpha(0.0f);
}
