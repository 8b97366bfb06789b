#pragma once
// The raft shark's animation companion (SharkAnimationBase): the bite goes to SharkController,
// and a bitten block cracks.
#include "creatures/SharkAnimationBase.h"
#include "engine/core/Routine.h"

class SharkController;

class SharkAnimationController : public SharkAnimationBase {
public:
    engine::Ref<SharkController> controller;   // the shark this body belongs to

    // Forwards the bite to the shark (SharkController::Damage).
    void Damage() override;
    // Plays the cracking at full volume.
    void PlayPlotDamage() override;
    // Fades the cracking out from full volume by 0.05 a frame and stops it once it is silent.
    void StopPlotDamage() override;

private:
    engine::Routine FadePlotDamage();
};
