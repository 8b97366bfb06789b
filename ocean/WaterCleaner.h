#pragma once
// The water purifier: it takes one load of water, cleans it for `_cleaningTime` seconds with its
// indicator shown, then holds the clean water until it is taken. The water stays shown from the
// loading until it is taken. Only SetWater and GetWater move it out of its waiting states.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class WaterCleaner : public engine::Component {
public:
    enum class WCState { WaitingWater = 0, Cleaning = 1, WaitingHollowing = 2 };

    WCState _state = WCState::WaitingWater;
    float _cleaningTime = 20.0f;
    engine::Ref<engine::GameObject> _indicator;   // shown while cleaning
    engine::Ref<engine::GameObject> _water;       // shown from loading until taken
    float _timer = 0.0f;                          // seconds cleaned so far

    // True while waiting for water.
    bool CanSetWater() const { return _state == WCState::WaitingWater; }
    // Loads the purifier; false (and nothing changes) unless it waits for water.
    bool SetWater();
    // True while the clean water waits to be taken.
    bool CanGetWater() const { return _state == WCState::WaitingHollowing; }
    // Takes the clean water; false (and nothing changes) unless it waits to be taken.
    bool GetWater();

    // While cleaning: counts the frame time until `_cleaningTime` is reached, and on the first
    // frame at or past it hides the indicator and waits for the water to be taken.
    void Update() override;
};
