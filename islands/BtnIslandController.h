#pragma once
// The island marker floating off the raft (physics layer 14). It turns once to face the player
// before its first frame; a tap or click on it, within 400 units, opens the island choice panel
// of the in-game menu.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "player/Unit.h"

class BtnIslandController : public engine::Component {
public:
    static constexpr int kLayer = 14;
    static constexpr float kReach = 400.0f;

    engine::Ref<Unit> _player;
    engine::Ref<engine::GameObject> ResPanel;   // the panel, once opened
    // Designer fields that take no part in what the marker does.
    float _cathTime = 2.0f;
    float _cathcTimer = 0.0f;
    engine::Ref<engine::GameObject> _sheep;
    bool isSweem = false;

    void Start() override;
    void Update() override;
    // Opens the island choice panel.
    void Open();
};
