#pragma once
// Turns what the player receives into notifications. One per game scene.
// - "ResourceLoot" (one LootParam): the inventory already stored the items of a picked-up bundle;
//   the loot panel shows one line for it.
// - "RewardLoot" (a list of LootParam): a passed quest's reward. The reward panel shows with its
//   fanfare, the items go into the inventory, and the loot panel lists what was stored. What did
//   not fit stays in a bundle placed in front of the player, to take once there is room, and the
//   needs panel says so: a reward is never lost without a word, nor announced when it was not
//   given.
// A parameter of another type is skipped.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "items/UI_Inventory.h"
#include "notifications/LootParam.h"

class LootController : public engine::Component {
public:
    // The designer id of a reward's leftover bundle: no tutorial task or diary note hangs on it.
    static constexpr int kLeftoverBundleId = 97;
    // How far in front of the player a leftover bundle is put (metres).
    static constexpr float kLeftoverDistance = 1.2f;
    static constexpr const char* kLeftoverMessage = "No room for the whole reward: the rest waits beside you";

    engine::Ref<UI_Inventory> inventory;
    // Designer-set: the template a leftover bundle is made from (its look and the trigger the
    // player's aim finds); without it the bundle is a bare trigger box.
    std::string leftoverTemplate;

    void Awake() override;
    void Start() override;

    void GetLoot(engine::Component* sender, const std::any& param);
    void GetLootList(engine::Component* sender, const std::any& param);

private:
    // Stores one reward entry; returns how many units went in. The rest stays in a bundle in
    // front of the player.
    int Grant(const LootParam& loot, int leftoverIndex);
    engine::GameObject* MakeLeftover(int leftoverIndex);
};
