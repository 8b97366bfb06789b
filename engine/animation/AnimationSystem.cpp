#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() {
    static AnimationSystem system;
    return system;
}

AnimationSystem::AnimationSystem() = default;

// The runtime that lists this system is never destroyed, so it is still there to let it go at exit.
AnimationSystem::~AnimationSystem() { Runtime::Get().RemoveSystem(this); }

void AnimationSystem::Register(Animator* animator) {
    if (!animator || animator->listed_) return;
    animator->listed_ = true;
    animators_.emplace_back(animator);
}

void AnimationSystem::Prune() {
    std::erase_if(animators_, [](Ref<Animator>& ref) {
        Animator* a = ref.get();
        if (!a) return true;
        if (a->isActiveAndEnabled()) return false;
        a->listed_ = false;
        return true;
    });
}

std::vector<Animator*> AnimationSystem::animators() {
    std::vector<Animator*> out;
    for (auto& ref : animators_)
        if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) out.push_back(a);
    return out;
}

void AnimationSystem::OnUpdate(float dt) {
    Prune();
    const float unscaled = Time::unscaledDeltaTime();
    // By index over the count at the start: event handlers may enable new animators, which join
    // the list for the next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Ref<Animator> ref = animators_[i];
        Animator* a = ref.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
    }
}

void AnimationSystem::OnReset() { animators_.clear(); }

}  // namespace engine
