#pragma once
// The main menu's theme, played now and then rather than all the time: every 10 seconds, when
// it is not already playing, it starts with a chance of 9 in 100.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class MainThemeController : public engine::Component {
public:
    static constexpr float CheckInterval = 10.0f;   // seconds between two draws
    static constexpr int PlayAbove = 90;            // a draw of 0..99 above this plays the theme

    // This object's audio source (with the theme as its clip), taken before the first frame
    // unless set.
    engine::Ref<engine::AudioSource> source;

    // Takes the source and starts the routine, which runs for as long as the component lives.
    void Start() override;

private:
    engine::Routine MaybePlay();
};
