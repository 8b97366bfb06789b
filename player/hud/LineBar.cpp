/*
 * Turns each attribute value into a handle length through BarFraction.
 */
#include "player/hud/LineBar.h"

void LineBar::Handler(const std::string&, float currentValue) {
    if (engine::Scrollbar* target = scrollbar.get())
        target->set_size(BarFraction(currentValue, maxValue));
}
