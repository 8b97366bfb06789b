#pragma once
// The tutorial's designer data: what each quest says and gives, where its hints go, and the
// diary's notes. Plain records; content reads them from JSON (TutorialJson.h).
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "notifications/LootParam.h"

// One quest's texts and reward. Line 0 is shown when the quest begins; later lines are shown by
// the quest itself, and the diary shows the line of the current task.
struct Quest {
    std::vector<std::string> description;
    std::vector<LootParam> reward;   // may be empty
};

// Every quest of the chain, indexed by quest number (0 to 25).
struct TutorialStorage {
    static constexpr int kQuestCount = 26;
    std::vector<Quest> tutorialStrorage;

    // The entry of quest `quest`, or nullptr outside the list.
    const Quest* At(int quest) const {
        if (quest < 0 || quest >= static_cast<int>(tutorialStrorage.size())) return nullptr;
        return &tutorialStrorage[static_cast<size_t>(quest)];
    }
};

// One hint of a quest: the template it is made from (a registered template name: a pointing
// hand, an arrow, a marker or a prop to hook) and the scene transform it is made under or placed
// at.
struct QuestResourceStructure {
    std::string resource;
    engine::Ref<engine::Transform> parent;
};

// A list of hints; kept for the designer, the controller does not use it.
struct QuestResourceList {
    std::vector<QuestResourceStructure> recources;
};

struct Note {
    std::string noteDescription;
};

// The diary's notes: the first one, always shown, and those found in message bottles, in the
// order the asset lists them (the diary reveals them in a per-game shuffled order).
struct NotesStorage {
    Note firstNote;
    std::vector<Note> notes;
};
