#pragma once
// A trigger volume around a safe place: when the player (a collider whose object carries a Unit)
// enters it, "PLAYER_ONSAFEZONE" is posted and island creatures give up their chase.
#include "engine/core/Component.h"

class SafeZoneNotifier : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
