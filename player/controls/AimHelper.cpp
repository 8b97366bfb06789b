/*
 * Draws the aiming mark, working out its place from the current screen size on each call.
 */
#include "player/controls/AimHelper.h"

#include "engine/core/Application.h"
#include "engine/ui/GUI.h"

void AimHelper::OnGUI() {
    // Half the mark is taken off to centre it: a width of 800 gives 400 - 2.5 = 397.5.
    float x = engine::Screen::width() / 2.0f - Size / 2.0f;
    float y = engine::Screen::height() / 2.0f - Size / 2.0f;
    engine::GUI::Box({x, y, Size, Size}, "*");
}
