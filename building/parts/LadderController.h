#pragma once
// Marks a ladder block. Nothing reads its data: the player's controls only ask whether the
// object they ran into, or one of its parents, carries it (see BuildingControlLinks.h).
#include "engine/core/Component.h"

class LadderController : public engine::Component {};
