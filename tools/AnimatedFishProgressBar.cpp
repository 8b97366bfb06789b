/*
 * Converts between a progress value and the marker's x through _dif. Start fills _dif; until then
 * SetProgress puts the marker on the left bound and Progress returns 0.
 */
#include "tools/AnimatedFishProgressBar.h"

using namespace engine;

void AnimatedFishProgressBar::SetProgress(float value) {
    RectTransform* marker = _progress.get();
    if (!marker) return;
    Vector2 p = marker->anchoredPosition();
    p.x = _boards.x + Mathf::Clamp01(value) * _dif;
    marker->set_anchoredPosition(p);
}

float AnimatedFishProgressBar::Progress() const {
    RectTransform* marker = _progress.get();
    if (!marker || _dif == 0.0f) return 0.0f;
    return (marker->anchoredPosition().x - _boards.x) / _dif;
}
