#pragma once
// Drawing free points for what an island spawns. Every candidate can be drawn (the last one
// too), a point once taken is never drawn again, and when every candidate is taken the draw
// says so instead of trying forever.
#include <random>
#include <vector>

#include "engine/core/GameObject.h"

namespace islands {

using Points = std::vector<engine::Ref<engine::GameObject>>;

// Draws uniformly among the candidates not yet in `taken` and appends the one drawn to it;
// nullptr (and `taken` unchanged) when none is free. Empty handles among the candidates are
// never drawn. The draw comes from `rng` when given, else from the game's random sequence.
engine::GameObject* DrawFreePoint(const Points& candidates, Points& taken, std::mt19937* rng = nullptr);
// How many of `candidates` are not in `taken`: the most that can still be drawn.
int FreePoints(const Points& candidates, const Points& taken);

}  // namespace islands
