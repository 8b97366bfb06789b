#pragma once
// The design the water purifier and the cooker share: a station that takes one load, processes it
// for `_cleaningTime` seconds with its indicator shown, then holds the result until it is taken.
// The load stays shown from the loading until it is taken. Only loading and taking move it out of
// its waiting states. `State` names the three states of the station at hand (waiting for a load 0,
// processing 1, waiting to be taken 2).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

template <class State>
class TimedStation : public engine::Component {
public:
    State _state = State(0);
    float _cleaningTime = 20.0f;
    engine::Ref<engine::GameObject> _indicator;   // shown while processing
    float _timer = 0.0f;                          // seconds processed so far

    // While processing: counts the frame time until `_cleaningTime` is reached, and on the first
    // frame at or past it hides the indicator and waits for the result to be taken.
    void Update() override;

protected:
    static constexpr State kWaitingLoad = State(0), kProcessing = State(1), kWaitingTaking = State(2);
    // Loads the station and shows `load`; false (and nothing changes) unless it waits for a load.
    bool Load(const engine::Ref<engine::GameObject>& load);
    // Takes the result and hides `load`; false (and nothing changes) unless it waits to be taken.
    bool Take(const engine::Ref<engine::GameObject>& load);
};
