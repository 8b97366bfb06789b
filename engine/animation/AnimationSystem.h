#pragma once
// The animation service: once per frame, after Update and the routines (EngineSystem::OnUpdate),
// it advances every enabled Animator on an active object, in the order they were first enabled.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class Animator;

class AnimationSystem final : public EngineSystem {
public:
    // The one animation system; the runtime calls it from the first frame on.
    static AnimationSystem& Get();

    // Animators announce themselves when enabled; disabled and destroyed ones are forgotten.
    void Register(Animator* animator);
    // Enabled animators on active objects; the pointers are valid during the current call only.
    std::vector<Animator*> animators();

    void OnUpdate(float dt) override;
    void OnReset() override;

private:
    AnimationSystem();
    ~AnimationSystem() override;
    void Prune();
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
