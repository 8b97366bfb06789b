#pragma once
// The swimmer shark's animation companion (SharkAnimationBase), with the bite forwarded to
// SharkAngerController::Damage. There is no raft under its teeth, so the plot-damage calls do
// nothing (its sourcePlotDamage is kept for the designer and never played).
#include "creatures/SharkAnimationBase.h"

class SharkAngerController;

class SharkAngerAnimationController : public SharkAnimationBase {
public:
    engine::Ref<SharkAngerController> controller;

    // Forwards the bite to the shark (SharkAngerController::Damage).
    void Damage() override;
};
