#pragma once
// A small sea for the hook and the rod: the game's content registered, a fresh data folder, a
// raft at the origin with "HoockThrow" under it, a player at (0, 1, 0) facing +z with a hand
// holding the equipment, the inventory built for that player, and helpers for the sea's trigger
// volume and for drifting bunches. Time steps exactly, 60 frames a second.
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "equipment/EquipmentController.h"
#include "items/UI_Inventory.h"
#include "player/Unit.h"
#include "tests/persistence/SaveFolder.h"
#include "tests/support/SceneFixture.h"

namespace hookrod_test {

class HookRodWorld {
public:
    static constexpr engine::Vector3 kHand{0.3f, 1.5f, 0.5f};   // world position of the hand

    save_testing::SaveFolder saves;
    testing_support::SceneFixture scene;
    engine::LogCapture quiet{false};
    engine::GameObject* raft = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* hand = nullptr;
    Unit* unit = nullptr;
    EquipmentController* equipment = nullptr;
    UI_Inventory* inventory = nullptr;

    HookRodWorld();
    ~HookRodWorld();

    // The sea: a trigger box on layer 2 tagged "Water" whose top is at height 0, from z = -2
    // to z = 40.
    engine::GameObject* Sea();
    // A drifting bunch of `count` units of `itemId` at `position`, as the spawner makes them: a
    // trigger box on a kinematic body, with CatchUpResourses.
    engine::GameObject* Bunch(const engine::Vector3& position, int itemId, int count);
    // Stores one unit of `itemId` and uses its slot (equipping a tool); the tool in the hand, or
    // nullptr when none was equipped.
    IEquipmentItem* Equip(int itemId);
    // Horizontal distance from the player to `position`.
    float Horizontal(const engine::Vector3& position) const;
    void Step(int frames = 1) { scene.StepFrames(frames); }
    void StepSeconds(double seconds) { scene.StepSeconds(seconds); }
};

}  // namespace hookrod_test
