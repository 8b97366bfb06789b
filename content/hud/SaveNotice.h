#pragma once
// Tells the player on screen, once the scene's first reads are done, that a save file or the
// settings could not be read and so will not be saved over in this run, or else that a save file
// was damaged (and whether its backup stood in, and where it was moved); and, whenever a save
// fails later (a full or read-only disk), that the game (or the settings) was not saved and the
// last save is kept.
// The log says the same; a player who never reads the log must not find their progress "reset"
// or lost without a word.
#include <cstddef>

#include "engine/core/Component.h"

namespace content {

class SaveNotice : public engine::Component {
public:
    static constexpr float kSeconds = 10.0f;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    size_t failedSaves_ = 0;        // the failed saves already told
    size_t failedPrefsSaves_ = 0;   // the same for the settings
};

}  // namespace content
