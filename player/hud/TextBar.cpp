#include "player/hud/TextBar.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Truncation of a float to an integer is undefined outside the integer's range, so the ends of
// the range stand in for anything larger.
int64_t Truncated(float value) {
    if (std::isnan(value))
        return 0;
    constexpr double kTwoTo63 = 9223372036854775808.0;   // one past the largest int64
    double v = std::trunc(static_cast<double>(value));
    if (v >= kTwoTo63)
        return std::numeric_limits<int64_t>::max();
    if (v < -kTwoTo63)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

}  // namespace

std::string TextBar::Format(std::string_view textMasc, float value) {
    static constexpr std::string_view kPlace = "{1}";
    const std::string number = std::to_string(Truncated(value));
    std::string out;
    out.reserve(textMasc.size() + number.size());
    size_t from = 0;
    for (size_t at = textMasc.find(kPlace); at != std::string_view::npos; at = textMasc.find(kPlace, from)) {
        out.append(textMasc.substr(from, at - from));
        out.append(number);
        from = at + kPlace.size();
    }
    out.append(textMasc.substr(from));
    return out;
}

void TextBar::Handler(const std::string&, float currentValue) {
    if (engine::Text* target = text.get())
        target->text = Format(textMasc, currentValue);
}
