/*
 * Runs a loading screen as coroutines: one loop polls an asynchronous scene load and writes the
 * bar and the percentage, while the Caption loop keeps changing the caption. Start picks Loading
 * or, for a test, Demonstration, which moves the bar by itself.
 */
#include "menus/LoadingUIScript.h"

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "tools/AnimatedFishProgressBar.h"

void LoadingUIScript::Start() { StartCoroutine(_isTest ? Demonstration() : Loading()); }

std::string LoadingUIScript::FormatPercent(float percent) {
    // A value that is not finite counts as 0, and 0 shows no digit: 0.4 gives % and 41.6 gives
    // 42%.
    long rounded = std::isfinite(percent) ? std::lround(percent) : 0;
    return (rounded == 0 ? std::string() : std::to_string(rounded)) + "%";
}

std::string LoadingUIScript::NextCaption(const std::string& caption, int maxAddSymb) {
    // Example: a 7-character LoadingString, a one-character addition and a maxAddSymb of 3 give
    // 10, so the caption grows from 7 to 10 and then starts over.
    size_t longest = LoadingString.size() + static_cast<size_t>(std::max(0, maxAddSymb)) * LoadingAddSymb.size();
    if (caption.size() < longest) return caption + std::string(LoadingAddSymb);
    return std::string(LoadingString);
}

engine::Routine LoadingUIScript::Caption() {
    for (;;) {
        co_await engine::Wait(_textUpdate);
        if (engine::Text* text = _text.get()) text->text = NextCaption(text->text, _maxAddSymb);
    }
}

engine::Routine LoadingUIScript::Loading() {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(_sceneName);
    caption_ = StartCoroutine(Caption());
    if (!op) co_return;   // the scene manager said which name it did not know
    for (;;) {
        if (op->isDone) {
            StopCoroutine(caption_);
            co_return;
        }
        if (AnimatedFishProgressBar* bar = _progressBar.get()) bar->SetProgress(op->progress);
        if (engine::Text* text = _progress.get()) text->text = FormatPercent(op->progress * 100.0f);
        co_await engine::WaitRealtime(kPollSeconds);
    }
}

engine::Routine LoadingUIScript::Demonstration() {
    caption_ = StartCoroutine(Caption());
    for (;;) {
        // The wait comes before the test for the bar; otherwise a missing bar would keep the loop
        // spinning without ever yielding.
        co_await engine::WaitRealtime(kPollSeconds);
        AnimatedFishProgressBar* bar = _progressBar.get();
        if (!bar) continue;
        bar->set_ProgressPercent(bar->ProgressPercent() + 0.4f);
        if (engine::Text* text = _progress.get()) text->text = FormatPercent(bar->ProgressPercent());
    }
}
