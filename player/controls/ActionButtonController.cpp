/*
 * Keeps the hammer hint's visibility in step with a flag; Start uses the same setter, so both
 * begin in agreement.
 */
#include "player/controls/ActionButtonController.h"

void ActionButtonController::Start() {
    _image = GetComponent<engine::Image>();
    set_IsHammer(false);
}

void ActionButtonController::set_IsHammer(bool value) {
    _isHammer = value;
    if (engine::GameObject* helpful = _helpful.get()) helpful->SetActive(value);
}
