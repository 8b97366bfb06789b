#pragma once
// Texts compare as a person reads them: runs of spaces and line breaks count as one space, and
// the ends are trimmed; with `foldCase`, case is ignored too. Shared by the players that read
// the screen (the input script's clicks by label, the scripted player's eyes).
#include <string>
#include <string_view>

namespace app {

std::string ReadText(std::string_view text, bool foldCase);

}  // namespace app
