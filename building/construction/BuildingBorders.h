#pragma once
// The invisible walls around the building area. Placed at the centre of the area with the
// half-extents `buildingLimit`, it makes five trigger walls before its first frame (left, right,
// forward, backward and a lid), each marked with BuildStopProxi on layer 2, so raycasts pass
// through them and a preview touching one is refused. A zero limit makes no walls.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

// Marks a limit wall.
class BuildStopProxi : public engine::Component {};

class BuildingBorders : public engine::Component {
public:
    static constexpr int kWallLayer = 2;
    engine::Vector3 buildingLimit{0, 0, 0};

    void Start() override;
};
