/*
 * Runs the purifier as a repeating cycle: SetWater starts the cleaning, Update times it, and
 * GetWater makes room for the next load.
 */
#include "ocean/WaterCleaner.h"

#include "engine/core/Time.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}
}  // namespace

bool WaterCleaner::SetWater() {
    if (_state != WCState::WaitingWater) return false;
    _state = WCState::Cleaning;
    Show(_indicator, true);
    Show(_water, true);
    return true;
}

bool WaterCleaner::GetWater() {
    if (_state != WCState::WaitingHollowing) return false;
    _state = WCState::WaitingWater;
    Show(_water, false);
    return true;
}

void WaterCleaner::Update() {
    if (_state != WCState::Cleaning) return;
    if (_timer < _cleaningTime) {
        _timer += engine::Time::deltaTime();
        return;
    }
    // SetWater leaves the timer alone, so without this reset the next load would finish at once.
    _timer = 0;
    Show(_indicator, false);
    _state = WCState::WaitingHollowing;
}
