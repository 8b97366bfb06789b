#pragma once
// Puts the player in its start place: when created it finds the Unit in the loaded scenes, and
// before its first frame it sets the player's local position to (0, 1, 0). Without a player it
// does nothing.
#include "engine/core/Component.h"
#include "player/Unit.h"

class PlayerSpawn : public engine::Component {
public:
    engine::Ref<Unit> Player;

    void Awake() override;
    void Start() override;
};
