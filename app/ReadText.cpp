/*
 * Collapses whitespace in one pass by holding a space back until another visible character
 * follows: "  Play \n Now " gives "Play Now".
 */
#include "app/ReadText.h"

#include <cctype>

namespace app {

std::string ReadText(std::string_view text, bool foldCase) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += foldCase ? char(std::tolower(static_cast<unsigned char>(c))) : c;
    }
    return out;
}

}  // namespace app
