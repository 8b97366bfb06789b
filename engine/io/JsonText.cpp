#include "engine/io/JsonText.h"

#include <set>
#include <vector>

namespace engine {

bool ParseJsonStrict(std::string_view text, nlohmann::json& out, std::string& problem) {
    using json = nlohmann::json;
    out = nullptr;
    problem.clear();
    // The callback sees every key as it is read, with the keys already met in each open object,
    // and notes the first repeat.
    std::vector<std::set<std::string>> open;
    std::string repeated;
    const json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            open.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            if (!open.empty()) open.pop_back();
        } else if (event == json::parse_event_t::key && !open.empty() && parsed.is_string()) {
            if (!open.back().insert(parsed.get<std::string>()).second && repeated.empty())
                repeated = parsed.get<std::string>();
        }
        return true;
    };
    try {
        out = json::parse(text.begin(), text.end(), watch);
    } catch (const json::parse_error& e) {
        out = nullptr;
        problem = "not valid JSON (reading stopped at byte " + std::to_string(e.byte) + ")";
        return false;
    } catch (const json::out_of_range& e) {
        // A number past what a double holds (1e400) is well-formed JSON that the parser refuses
        // with an exception of its own kind; it must not escape and end the game.
        out = nullptr;
        problem = std::string("a number is too large (") + e.what() + ")";
        return false;
    }
    if (!repeated.empty()) {
        out = nullptr;
        problem = "the key \"" + repeated + "\" is given twice in one object";
        return false;
    }
    return true;
}

}  // namespace engine
