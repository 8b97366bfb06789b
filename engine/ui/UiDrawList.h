#pragma once
// What the interface looks like this frame, as a flat list the front end draws in order (back to
// front). The UI model fills it from the canvases and the immediate-mode pass; the desktop front
// end turns it into quads and text. Coordinates are screen pixels, origin top-left, y down.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

enum class UiFillMethod { None, Horizontal, Vertical, Radial360 };
enum class UiTextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct UiDrawCommand {
    enum class Kind { Image, Text } kind = Kind::Image;
    UiRect rect;
    glm::vec4 color{1, 1, 1, 1};      // already multiplied by canvas-group alpha
    std::string sprite;               // empty: a plain coloured rectangle
    UiFillMethod fill = UiFillMethod::None;
    float fillAmount = 1;             // 0..1
    int fillOrigin = 0;               // radial: 0 bottom, 1 right, 2 top, 3 left; linear: 0 left/bottom
    bool fillClockwise = true;
    std::string text;
    float fontSize = 14;
    UiTextAlign align = UiTextAlign::UpperLeft;
    UiRect clip{0, 0, 1e9f, 1e9f};    // scroll views clip their content
};

using UiDrawList = std::vector<UiDrawCommand>;

}  // namespace engine
