#pragma once
// The raft's landing in the start scene of a new game: tapping or clicking it (a ray from the
// camera through the pointer that hits it within 20 m on layer 14) shows the loading panel, and
// 2.7 s later, while the record still stands at quest 0, stores quest 1 and loads the ocean
// scene. A record past quest 0 loads the ocean scene as it is.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class StartLanding : public engine::Component {
public:
    static constexpr int kLayer = 14;
    static constexpr float kReach = 20.0f;
    static constexpr float kLoadDelay = 2.7f;
    engine::Ref<engine::GameObject> loadingPanel;   // shown while the ocean scene is on its way

    void Update() override;
    void EnterPlot();
    bool Entering() const { return entering_; }

private:
    engine::Routine LoadLater();
    bool HitAt(const engine::Vector3& screenPoint) const;
    bool entering_ = false;
};
