/*
 * Shows one of two water objects: level 2 picks _waterLow, level 3 _waterUltra; a missing object
 * is skipped.
 */
#include "framework/services/WaterQualityController.h"

void WaterQualityController::OnGraphicPreferenceChanged(int level) {
    bool ultra = level > 2;
    if (auto* low = _waterLow.get()) low->SetActive(!ultra);
    if (auto* high = _waterUltra.get()) high->SetActive(ultra);
}
