#pragma once
// The cooker: it takes one fish, cooks it for `_cleaningTime` seconds with its indicator shown,
// then holds the cooked fish until it is taken. The fish stays shown from the loading until it
// is taken. Only SetFood and GetFood move it out of its waiting states.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class FoodCocker : public engine::Component {
public:
    enum class WCState { WaitingFood = 0, Coocking = 1, WaitingHollowing = 2 };

    WCState _state = WCState::WaitingFood;
    float _cleaningTime = 20.0f;
    engine::Ref<engine::GameObject> _indicator;   // shown while cooking
    engine::Ref<engine::GameObject> _fish;        // shown from loading until taken
    float _timer = 0.0f;                          // seconds cooked so far

    // True while waiting for food.
    bool CanSetFood() const { return _state == WCState::WaitingFood; }
    // Loads the cooker; false (and nothing changes) unless it waits for food.
    bool SetFood();
    // True while the cooked fish waits to be taken.
    bool CanGetFood() const { return _state == WCState::WaitingHollowing; }
    // Takes the cooked fish; false (and nothing changes) unless it waits to be taken.
    bool GetFood();

    // While cooking: counts the frame time until `_cleaningTime` is reached, and on the first
    // frame at or past it hides the indicator and waits for the fish to be taken.
    void Update() override;
};
