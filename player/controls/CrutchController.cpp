/*
 * Fills the settings slider from the same preference key that scales the look; without a slider,
 * does nothing.
 */
#include "player/controls/CrutchController.h"

#include "engine/prefs/PlayerPrefs.h"
#include "player/controls/FirstPersonController.h"

void CrutchController::Start() {
    engine::Slider* slider = sensitivitySlider.get();
    if (!slider) return;
    slider->SetValueWithoutNotify(engine::PlayerPrefs::GetFloat(FirstPersonController::SensitivityKey, 0.0f));
}
