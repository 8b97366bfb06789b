#pragma once
// A text: a string drawn in its rectangle with a font size (canvas units) and an alignment. The
// front end renders the glyphs; the model only estimates the size a text needs, for layout
// (ContentSizeFitter, layout groups): by default fontSize / 2 per character of the longest line
// and 1.15 * fontSize per line. The front end may install a measure of its real font.
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

using TextAnchor = UiTextAlign;

class Text : public Graphic {
public:
    Text();

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    // The size the whole text needs on one line per line break, in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;

    // Replaces the size estimate (width and height in units for a text and font size); nullptr
    // restores the default estimate. Game thread only.
    using Measure = Vector2 (*)(std::string_view text, float fontSize);
    static void SetMeasure(Measure measure);
};

}  // namespace engine
