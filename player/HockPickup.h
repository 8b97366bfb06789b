#pragma once
// Marks the loose hook that lies on the raft at the start: looking at it from close by offers
// the action button's pick-up prompt (see Unit).
#include <string>

#include "engine/core/Component.h"

class HockPickup : public engine::Component {
public:
    std::string pickupImage;   // name of the sprite the action button shows for the pick-up
};
