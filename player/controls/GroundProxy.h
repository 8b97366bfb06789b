#pragma once
// What kind of ground a collider is, for the footsteps the player hears on it. Placed by the
// designer on a ground collider's object; ground without one keeps the last kind heard.
#include "engine/core/Component.h"

enum class GroundType : int { Plot = 0, Ground = 1, Grass = 2, Water = 3 };

class GroundProxy : public engine::Component {
public:
    GroundType Type = GroundType::Plot;
};
