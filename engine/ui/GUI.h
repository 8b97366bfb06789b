#pragma once
// The immediate-mode interface pass: a component draws simple controls from its OnGUI, every
// frame, on top of every canvas. Rectangles are screen pixels with the origin at the top-left,
// y down. These calls work only inside Component::OnGUI; anywhere else they log once and do
// nothing (Button returns false). GUI::color tints what follows it; it starts white each frame.
#include <string_view>

#include "engine/math/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class GUI {
public:
    GUI() = delete;

    inline static Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};

    // A text in the rectangle, upper-left aligned.
    static void Label(const UiRect& position, std::string_view text);
    // A dark box with its text centred at the top.
    static void Box(const UiRect& position, std::string_view text);
    // A button with a centred caption; true in the frame it is clicked (pressed and released
    // inside the rectangle with the left mouse button, the first touch or the scripted pointer).
    static bool Button(const UiRect& position, std::string_view text);
};

}  // namespace engine
