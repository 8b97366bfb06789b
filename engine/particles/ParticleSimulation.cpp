/*
 * Holds references to the enabled particle systems and advances them once per frame. A system
 * enters through Register, and Prune drops it after it is disabled or destroyed, just before the
 * next simulation pass.
 */
#include "engine/particles/ParticleSimulation.h"

#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleSimulation& ParticleSimulation::Get() {
    static ParticleSimulation simulation;
    return simulation;
}

ParticleSimulation::ParticleSimulation() = default;

// The runtime that lists this system is never destroyed, so it is still there to let it go at exit.
ParticleSimulation::~ParticleSimulation() { Runtime::Get().RemoveSystem(this); }

void ParticleSimulation::Register(ParticleSystem* system) {
    // The flag on the system prevents double entries, which would simulate it twice per frame,
    // without searching the list.
    if (!system || system->listed_) return;
    system->listed_ = true;
    systems_.emplace_back(system);
}

void ParticleSimulation::Prune() {
    std::erase_if(systems_, [](Ref<ParticleSystem>& ref) {
        ParticleSystem* s = ref.get();
        if (!s) return true;
        // Clearing the flag lets a disabled system register again when it is next enabled; a
        // destroyed one has no flag left to clear.
        if (s->isActiveAndEnabled()) return false;
        s->listed_ = false;
        return true;
    });
}

std::vector<ParticleSystem*> ParticleSimulation::systems() {
    std::vector<ParticleSystem*> out;
    for (auto& ref : systems_)
        if (ParticleSystem* s = ref.get(); s && s->isActiveAndEnabled()) out.push_back(s);
    return out;
}

void ParticleSimulation::OnLateFrame() {
    Prune();
    const float dt = Time::deltaTime();
    for (auto& ref : systems_)
        if (ParticleSystem* s = ref.get(); s && s->isActiveAndEnabled()) s->Simulate(dt);
}

void ParticleSimulation::OnReset() { systems_.clear(); }

}  // namespace engine
