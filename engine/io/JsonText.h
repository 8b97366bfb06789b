#pragma once
// The one strict reader of the game's JSON texts (content files, animator controllers). Save files
// have their own streaming reader for speed (persistence/SaveJson).
// Include it only in the .cpp files that read JSON: the JSON header is heavy.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses `text` as one JSON document into `out`. Returns false with a one-line reason in `problem`
// (and `out` null) when the text is not JSON (the reason names the byte where reading stopped),
// holds a number too large for a double, or when an object gives one key twice: the parser alone
// would keep the last one without a word.
bool ParseJsonStrict(std::string_view text, nlohmann::json& out, std::string& problem);

}  // namespace engine
