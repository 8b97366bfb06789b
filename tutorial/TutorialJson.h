#pragma once
// Reads the tutorial's designer data from JSON text. Each reader returns false with a reason
// naming `source` and the entry when the text is broken; `out` is then left as it was.
//
// The tutorial file: {"quests": [{"quest": n, "description": [lines], "reward": [{"ItemID": id,
// "Count": c}], "hints": [{"resource": template, "parent": scene object}]}, ...]} with one entry
// for every quest number 0..25, each once. The notes file: {"firstNote": text, "notes": [texts]}.
#include <string>
#include <string_view>
#include <vector>

#include "tutorial/TutorialRecords.h"

// A quest's hint as the designer names it: a template and the scene object it goes under.
struct QuestHintName {
    std::string resource;
    std::string parent;
};

struct TutorialContent {
    TutorialStorage storage;
    std::vector<std::vector<QuestHintName>> hints;   // per quest number
};

bool ReadTutorialContent(std::string_view json, std::string_view source, TutorialContent& out, std::string& problem);
bool ReadNotesStorage(std::string_view json, std::string_view source, NotesStorage& out, std::string& problem);
