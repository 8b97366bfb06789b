#pragma once
// The particle service: once per frame, after LateUpdate (so emitters have their final poses),
// it simulates every enabled ParticleSystem on an active object with the frame's scaled time.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation final : public EngineSystem {
public:
    // The one particle simulation; the runtime calls it from the first frame on.
    static ParticleSimulation& Get();

    // Systems announce themselves when enabled; disabled and destroyed ones are forgotten.
    void Register(ParticleSystem* system);
    // Enabled systems on active objects; the pointers are valid during the current call only.
    std::vector<ParticleSystem*> systems();

    void OnLateFrame() override;
    void OnReset() override;

private:
    ParticleSimulation();
    ~ParticleSimulation() override;
    void Prune();
    std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine
