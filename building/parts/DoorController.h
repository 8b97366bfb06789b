#pragma once
// A door block's leaf that swings open away from the player who walks into the doorway, and
// shuts again openTime seconds after the player has left. The component sits on the door block,
// whose trigger volume covers the doorway.
//
// Opening: isOpened is set, then the leaf turns 2 degrees about y on each of 80 consecutive
// frames (160 degrees), towards `direction`. Closing: isOnClosing is set, then after openTime
// seconds the leaf turns back over 80 frames, and both flags clear. An open door ignores
// entries, so coming back while it closes does not interrupt the closing; the next entry after
// it has shut opens it again.
//
// Only a door on physics layer 0 opens: a door block shown as a construction preview sits on
// the junction layer and must not swing while it follows the aim.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DoorController : public engine::Component {
public:
    static constexpr int SwingFrames = 80;
    static constexpr float DegreesPerFrame = 2.0f;

    engine::Ref<engine::GameObject> player;   // designer-set: the player
    engine::Ref<engine::GameObject> door;     // designer-set: the leaf that turns
    float openTime = 3.0f;                    // designer-set: seconds open after the player left
    bool isOpened = false;                    // open or opening
    bool isOnClosing = false;                 // the closing sequence has started
    int direction = 1;                        // +1 or -1: the side the leaf swings to

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    engine::Routine Open();
    engine::Routine Close();
};
