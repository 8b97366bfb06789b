/*
 * Sizes texts through one measure function shared by every Text, which starts as a built-in
 * estimate.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {
// For "ab", a line break and "abc" at size 10, longest is 3 and lines is 2, giving 15 by 23 units.
Vector2 EstimateText(std::string_view text, float fontSize) {
    int lines = 1, longest = 0, current = 0;
    for (unsigned char ch : text) {
        if (ch == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        if ((ch & 0xC0) == 0x80) continue;   // a UTF-8 continuation byte is no new character
        longest = std::max(longest, ++current);
    }
    // The count starts at 1 for text without a break, so empty text needs its own case to get
    // height 0.
    if (text.empty()) lines = 0;
    return {static_cast<float>(longest) * fontSize * 0.5f, static_cast<float>(lines) * fontSize * 1.15f};
}
Text::Measure& CurrentMeasure() {
    static Text::Measure measure = &EstimateText;
    return measure;
}
}  // namespace

Text::Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

float Text::preferredWidth() const { return CurrentMeasure()(text, static_cast<float>(fontSize)).x; }
float Text::preferredHeight() const { return CurrentMeasure()(text, static_cast<float>(fontSize)).y; }

void Text::SetMeasure(Measure measure) { CurrentMeasure() = measure ? measure : &EstimateText; }

}  // namespace engine
