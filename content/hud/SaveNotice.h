#pragma once
// Tells the player on screen, once the scene's first reads are done, that a save file or the
// settings could not be read and so will not be saved over in this run. The log says the same;
// a player who never reads the log must not find their progress "reset" without a word.
#include "engine/core/Component.h"

namespace content {

class SaveNotice : public engine::Component {
public:
    static constexpr float kSeconds = 10.0f;
    void Start() override;
};

}  // namespace content
