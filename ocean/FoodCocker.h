#pragma once
// The cooker (a TimedStation): it takes one fish, cooks it, and holds the cooked fish until it is
// taken.
#include "ocean/TimedStation.h"

enum class FoodCockerState { WaitingFood = 0, Coocking = 1, WaitingHollowing = 2 };

class FoodCocker : public TimedStation<FoodCockerState> {
public:
    using WCState = FoodCockerState;

    engine::Ref<engine::GameObject> _fish;   // shown from loading until taken

    // True while waiting for food.
    bool CanSetFood() const { return _state == WCState::WaitingFood; }
    // Loads the cooker; false (and nothing changes) unless it waits for food.
    bool SetFood() { return Load(_fish); }
    // True while the cooked food waits to be taken.
    bool CanGetFood() const { return _state == WCState::WaitingHollowing; }
    // Takes the cooked food; false (and nothing changes) unless it waits to be taken.
    bool GetFood() { return Take(_fish); }
};
