/*
 * Gives a test a clean engine and steps it by hand: construction resets the shared engine state
 * and empties the journal before it makes the scene, since a later reset would act on that scene
 * too.
 */
#include "tests/support/SceneFixture.h"

#include <filesystem>

#include "engine/core/MainThread.h"
#include "engine/io/DataFolder.h"

namespace testing_support {

std::vector<std::string>& LifecycleRecorder::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

SceneFixture::SceneFixture() {
    engine::Runtime::Get().Reset();
    engine::MainThread::Clear();
    engine::InputFeed::ResetAll();
    engine::Random::InitState(1234);
    LifecycleRecorder::Journal().clear();
    engine::Runtime::Get().CreateScene("Test", 0);
}

SceneFixture::~SceneFixture() { engine::Runtime::Get().Reset(); }

void SceneFixture::StepFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Get().Step(frameSeconds);
}

void SceneFixture::StepSeconds(double seconds, double frameSeconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 1.5 s at 1/60 s gives 90, even if
    // the division lands just below it.
    int frames = static_cast<int>(seconds / frameSeconds + 0.5);
    StepFrames(frames, frameSeconds);
}

engine::GameObject* SceneFixture::Create(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::Create(name, parent);
}

}  // namespace testing_support
