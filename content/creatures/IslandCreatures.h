#pragma once
// The creatures of the islands: a small, green, reptile-like beast on four legs (body, belly,
// neck, head with snout and eyes, legs, a tapering tail and a ridge of spikes), built from
// primitives, about 1.9 m long and 0.8 m high, standing with its feet at its object's origin and
// facing +z. It patrols, chases the player, bites through its DamageDealer on the attack
// animation's bite frames, gives up at safe zones and leaves a lootable body (SimplePatrolAI).
//
// Its animator has the flags "Attack", "Run" and "Death" and the states "Idle", "Run", "Attack"
// and "Death"; every pass of "Attack" calls "PlayAttack" and then "Damage".
#include <string_view>
#include <vector>

#include "items/ItemBunch.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

inline constexpr std::string_view kIslandCreature = "Creature:Dino";
inline constexpr std::string_view kDinoCall = "dinoCall";        // the call while it chases
inline constexpr std::string_view kDinoAttack = "dinoAttack";    // the snap of a bite

// What a creature's body may hold, each bunch with its chance in per cent.
struct CreatureLoot {
    std::vector<ItemBunch> bunches;
    std::vector<int> lootChance;
};
// The loot of the island creature, checked (see SimplePatrolAI::CheckLootChance).
const CreatureLoot& IslandCreatureLoot();

// Registers the template and its two sounds, checking its loot table; later calls change nothing.
void RegisterIslandCreatureTemplates();

// Places `count` creatures under `islandRoot` (the scene's root when null), the i-th at patrol
// point i modulo the number of points (at the island root's position when there are none), each
// patrolling all of `patrolPoints` and hunting `player` (a creature without a player only
// patrols). The creatures find their place on the navigation mesh by themselves, also when the
// mesh is built after this call. Null points are left out; a count of 0 or less places none.
// Returns the creatures placed, in order.
std::vector<engine::GameObject*> PlaceIslandCreatures(engine::Transform* islandRoot,
                                                      const std::vector<engine::Transform*>& patrolPoints,
                                                      engine::GameObject* player, int count);

}  // namespace content
