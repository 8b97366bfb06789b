#pragma once
// The loading screen: loads a named scene in the background while the progress bar, the
// percentage and an animated "LOADING" caption move. The progress is polled in real time, so it
// keeps moving while the game's time scale is 0; the caption steps in game time.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class AnimatedFishProgressBar;

class LoadingUIScript : public engine::Component {
public:
    static constexpr std::string_view LoadingString = "LOADING";
    static constexpr std::string_view LoadingAddSymb = ".";
    static constexpr float kPollSeconds = 0.04f;

    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Text> _progress;
    float _textUpdate = 1.0f;
    int _maxAddSymb = 3;
    std::string _sceneName = "menu";
    engine::Ref<AnimatedFishProgressBar> _progressBar;
    bool _isTest = false;

    // Starts the demonstration when _isTest is set, otherwise the loading.
    void Start() override;

    // A load progress (0 to 1) as the percentage text: rounded to a whole number, with nothing
    // before the per-cent sign for 0 ("46%" for 0.456, "%" for 0).
    static std::string FormatPercent(float percent);
    // One caption step: "LOADING" gains a "." until it has `maxAddSymb` of them, then starts over.
    static std::string NextCaption(const std::string& caption, int maxAddSymb);

private:
    engine::Routine Loading();
    engine::Routine Demonstration();
    engine::Routine Caption();
    engine::Coroutine caption_;
};
