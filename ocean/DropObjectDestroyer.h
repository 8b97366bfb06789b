#pragma once
// A volume below the playable area: whatever falls into it is destroyed, with the log line
// "Droped object <collider> destroyed!". Two kinds of object are spared, because losing them
// would end the game: the player (tagged "Player", or any part of it), who is put back at
// `returnPoint` (raised by `returnHeight`) when one is set, and objects that survive scene
// changes (the bus, the services).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class DropObjectDestroyer : public engine::Component {
public:
    engine::Ref<engine::Transform> returnPoint;   // where a fallen player is put back, designer-set
    float returnHeight = 1.2f;                    // above returnPoint

    void OnTriggerEnter(engine::Collider* other) override;

private:
    void PutBack(engine::GameObject* player) const;
};
