#pragma once
// The boat landing of the island scene (physics layer 14): a tap or click on it within 20 units
// leaves the island. The loading panel shows and 2.7 seconds later the player record decides:
// a game under way sets the location back to the raft (-1, saved before the voyage, so the hook
// works again on return) and sails back (ModelResIslands::MoveBack); a record with no quest
// started yet gets quest 1 and the game loads "Ocean" at once.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class EnterPlotScript : public engine::Component {
public:
    static constexpr int kLayer = 14;
    static constexpr float kReach = 20.0f;
    static constexpr float kDelay = 2.7f;

    void Update() override;
    void EnterPlot();

private:
    engine::Routine Leave();
    bool leaving_ = false;
};
