#pragma once
// A message that fades in, holds and fades out: the alpha of every graphic in workWith is driven
// together (their colours otherwise kept). Each Apear() runs one cycle: from 0 to 1 over
// apearTime seconds of frames, waitTime seconds at 1, then back to 0 over disapearTime. A second
// Apear() during a cycle runs alongside the first, on the same graphics. The graphics are clear
// when the message is created and whenever it is disabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

class ApearingMessage : public engine::Component {
public:
    float apearTime = 0.5f;
    float waitTime = 1.0f;
    float disapearTime = 0.5f;
    std::vector<engine::Ref<engine::Graphic>> workWith;

    void Awake() override { SetAlpha(0.0f); }
    void OnDisable() override { SetAlpha(0.0f); }

    void Apear();
    void SetAlpha(float value);

private:
    engine::Routine Cycle();
    engine::Routine FadeIn();
    engine::Routine Hold();
    engine::Routine FadeOut();
};
