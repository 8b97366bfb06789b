/*
 * Parses the tutorial's quest content and the diary notes from JSON text into plain records. Each
 * reader checks the shape of a value before taking it and builds its result in a local object.
 * That object is moved to the caller's out only after the last check, so a failed check returns
 * false with a message in problem and leaves out as it was.
 */
#include "tutorial/TutorialJson.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// The result is always false, so a check can set the message and leave the reader in one
// statement.
bool Fail(std::string& problem, std::string_view source, const std::string& what) {
    problem = std::string(source) + ": " + what;
    return false;
}

// An empty array passes, so an empty description or notes list is accepted.
bool IsStringList(const json& j) {
    if (!j.is_array()) return false;
    for (const json& e : j)
        if (!e.is_string()) return false;
    return true;
}

}  // namespace

bool ReadTutorialContent(std::string_view text, std::string_view source, TutorialContent& out, std::string& problem) {
    // With exceptions switched off, bad syntax yields a discarded value, which the next line
    // tests.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return Fail(problem, source, "not valid JSON");
    if (!doc.is_object() || !doc.contains("quests") || !doc["quests"].is_array())
        return Fail(problem, source, "needs a \"quests\" list");
    TutorialContent read;
    // Sized up front and filled by quest number, so the entries may stand in any order in the
    // text.
    read.storage.tutorialStrorage.resize(TutorialStorage::kQuestCount);
    read.hints.resize(TutorialStorage::kQuestCount);
    std::vector<bool> seen(TutorialStorage::kQuestCount, false);
    for (const json& entry : doc["quests"]) {
        if (!entry.is_object() || !entry.contains("quest") || !entry["quest"].is_number_integer())
            return Fail(problem, source, "every quest entry needs a \"quest\" number");
        const int q = entry["quest"].get<int>();
        const std::string at = "quest " + std::to_string(q);
        // The range is checked before q is used as an index into seen, storage and hints.
        if (q < 0 || q >= TutorialStorage::kQuestCount) return Fail(problem, source, at + " is outside 0..25");
        if (seen[static_cast<size_t>(q)]) return Fail(problem, source, at + " is listed twice");
        seen[static_cast<size_t>(q)] = true;
        Quest& quest = read.storage.tutorialStrorage[static_cast<size_t>(q)];
        if (entry.contains("description")) {
            if (!IsStringList(entry["description"])) return Fail(problem, source, at + ": \"description\" must list texts");
            quest.description = entry["description"].get<std::vector<std::string>>();
        }
        if (entry.contains("reward")) {
            if (!entry["reward"].is_array()) return Fail(problem, source, at + ": \"reward\" must be a list");
            for (const json& line : entry["reward"]) {
                // The tests run left to right, so a value's type is known before it is read. A
                // Count of 0 is refused, while ItemID is checked only for being an integer.
                if (!line.is_object() || !line.contains("ItemID") || !line["ItemID"].is_number_integer() ||
                    !line.contains("Count") || !line["Count"].is_number_integer() || line["Count"].get<int>() <= 0)
                    return Fail(problem, source, at + ": a reward line needs an \"ItemID\" and a positive \"Count\"");
                quest.reward.emplace_back(line["ItemID"].get<int>(), line["Count"].get<int>());
            }
        }
        if (entry.contains("hints")) {
            if (!entry["hints"].is_array()) return Fail(problem, source, at + ": \"hints\" must be a list");
            for (const json& hint : entry["hints"]) {
                if (!hint.is_object() || !hint.contains("resource") || !hint["resource"].is_string())
                    return Fail(problem, source, at + ": a hint needs a \"resource\" template name");
                // A hint without a parent keeps the empty name set here.
                QuestHintName name{hint["resource"].get<std::string>(), ""};
                if (hint.contains("parent")) {
                    if (!hint["parent"].is_string()) return Fail(problem, source, at + ": a hint's \"parent\" is a name");
                    name.parent = hint["parent"].get<std::string>();
                }
                read.hints[static_cast<size_t>(q)].push_back(std::move(name));
            }
        }
    }
    // Together with the range and duplicate checks this leaves exactly one entry per quest.
    for (int q = 0; q < TutorialStorage::kQuestCount; ++q)
        if (!seen[static_cast<size_t>(q)]) return Fail(problem, source, "quest " + std::to_string(q) + " is missing");
    out = std::move(read);
    return true;
}

// Both firstNote and notes are required, unlike description, reward and hints, which may be absent
// from a quest entry.
bool ReadNotesStorage(std::string_view text, std::string_view source, NotesStorage& out, std::string& problem) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return Fail(problem, source, "not valid JSON");
    if (!doc.is_object() || !doc.contains("firstNote") || !doc["firstNote"].is_string())
        return Fail(problem, source, "needs a \"firstNote\" text");
    if (!doc.contains("notes") || !IsStringList(doc["notes"])) return Fail(problem, source, "needs a \"notes\" list of texts");
    NotesStorage read;
    read.firstNote.noteDescription = doc["firstNote"].get<std::string>();
    for (const json& n : doc["notes"]) read.notes.push_back({n.get<std::string>()});
    out = std::move(read);
    return true;
}
