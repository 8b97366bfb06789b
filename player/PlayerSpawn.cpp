/*
 * Places the player at its start point; Awake settles which Unit that is before Start moves it.
 */
#include "player/PlayerSpawn.h"

#include "engine/core/Find.h"
#include "engine/core/Transform.h"

void PlayerSpawn::Awake() {
    if (!Player)
        Player = engine::FindObjectOfType<Unit>();
}

void PlayerSpawn::Start() {
    if (Unit* player = Player.get())
        player->transform()->set_localPosition({0.0f, 1.0f, 0.0f});
}
