#pragma once
// A developer's scene for looking at the island creatures on their own (--dev --scene
// CreatureYard): a sandy yard with a baked navigation mesh, two creatures patrolling its
// corners, a third chasing and biting a post that stands in for the player, and a fourth that
// dies a moment after the start and lies there as its lootable body. A fixed camera looks over
// the yard.

namespace content {

inline constexpr const char* kCreatureYardScene = "CreatureYard";

void BuildCreatureYardScene();

}  // namespace content
