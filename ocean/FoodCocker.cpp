/*
 * Runs the cooker through three states: loading starts the cooking, Update adds up frame time
 * until _cleaningTime is reached, and taking the fish makes room for the next. A call in the wrong
 * state returns false before anything is touched.
 */
#include "ocean/FoodCocker.h"

#include "engine/core/Time.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}
}  // namespace

bool FoodCocker::SetFood() {
    if (_state != WCState::WaitingFood) return false;
    _state = WCState::Coocking;
    Show(_indicator, true);
    Show(_fish, true);
    return true;
}

bool FoodCocker::GetFood() {
    if (_state != WCState::WaitingHollowing) return false;
    _state = WCState::WaitingFood;
    Show(_fish, false);
    return true;
}

void FoodCocker::Update() {
    if (_state != WCState::Coocking) return;
    if (_timer < _cleaningTime) {
        _timer += engine::Time::deltaTime();
        return;
    }
    // Cleared here so that the next fish gets its full cooking time.
    _timer = 0;
    Show(_indicator, false);
    _state = WCState::WaitingHollowing;
}
