#pragma once
// A fresh runtime with one empty scene, stepped exactly: 60 frames per simulated second.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Runtime.h"

namespace testing_support {

class SceneFixture {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    SceneFixture();
    ~SceneFixture();
    void StepFrames(int frames, double frameSeconds = kFrame);
    void StepSeconds(double seconds, double frameSeconds = kFrame);
    engine::GameObject* Create(const std::string& name, engine::Transform* parent = nullptr);
};

// Records its lifecycle calls as short words ("Awake", "OnEnable", ...) into a shared journal,
// prefixed with its label, so tests can check order across several objects.
class LifecycleRecorder : public engine::Component {
public:
    static std::vector<std::string>& Journal();
    std::string label = "R";
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { Journal().push_back(label + ":" + what); }
};

}  // namespace testing_support
