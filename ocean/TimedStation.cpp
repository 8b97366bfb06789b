/*
 * Holds the cycle shared by the timed stations: Load starts the processing, Update runs the timer
 * and opens the way for Take, and Take returns to the start. Each step acts only in its own state.
 */
#include "ocean/TimedStation.h"

#include "engine/core/Time.h"
#include "ocean/FoodCocker.h"
#include "ocean/WaterCleaner.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}
}  // namespace

template <class State>
bool TimedStation<State>::Load(const engine::Ref<engine::GameObject>& load) {
    if (_state != kWaitingLoad) return false;
    _state = kProcessing;
    Show(_indicator, true);
    Show(load, true);
    return true;
}

template <class State>
bool TimedStation<State>::Take(const engine::Ref<engine::GameObject>& load) {
    if (_state != kWaitingTaking) return false;
    _state = kWaitingLoad;
    Show(load, false);
    return true;
}

template <class State>
void TimedStation<State>::Update() {
    if (_state != kProcessing) return;
    // The frame that reaches _cleaningTime only adds time; the switch follows in the next Update.
    if (_timer < _cleaningTime) {
        _timer += engine::Time::deltaTime();
        return;
    }
    _timer = 0;
    Show(_indicator, false);
    _state = kWaitingTaking;
}

// The member bodies are defined in this source file, so a station with a new state enum needs its
// own line here to link.
template class TimedStation<WaterCleanerState>;
template class TimedStation<FoodCockerState>;
