/*
 * Turns each attribute value into a fill amount through BarFraction.
 */
#include "player/hud/CircleBar.h"

void CircleBar::Handler(const std::string&, float currentValue) {
    if (engine::Image* target = image.get())
        target->set_fillAmount(BarFraction(currentValue, maxValue));
}
