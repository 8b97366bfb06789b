#pragma once
// The diary: a panel with the current day, the line of the running tutorial quest (or a closing
// sentence once the tutorial is over, or outside the ocean scene), and the notes found so far.
// The diary button and the J key open it; its back button, J again or Escape close it.
//
// Opening builds one note entry for the first note and one per found note (the player record's
// `note`, at most the notes there are), in the player's note order: the asset's order shuffled
// once per game, from index 1 on, by a seed kept in the player record (noteSeed), so a note keeps
// its text across restarts. Closing destroys the entries and, while quest 1 runs, reports it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialRecords.h"

class TutorialController;

class DairyController : public engine::Component {
public:
    static constexpr int QUEST_NUMBER = 26;   // the tutorial is over from this quest number on
    static constexpr int NOTE_NUMBER = 17;    // the first note and at most 16 found ones
    static constexpr float kNoteHeight = 127.0f;
    static constexpr float kNotesTop = 285.2f;
    static constexpr const char* kClosingSentence = "You've learned to survive in the wild. Now you can do anything!";

    engine::Ref<engine::GameObject> dairyPanel;
    engine::Ref<engine::Text> questText, currentDayText, descriptionText;
    std::string noteItem;                            // template of one note entry (carries a NoteItem)
    engine::Ref<engine::RectTransform> noteItemPanel;
    const NotesStorage* notesStorage = nullptr;
    const TutorialStorage* tutorialStorage = nullptr;
    engine::Ref<TutorialController> tutorialController;
    engine::KeyCode toggleKey = engine::KeyCode::J;

    // The diary of the scene, or nullptr.
    static DairyController* Instance();

    void Awake() override;
    // Draws this game's note order when the record has none yet, and hides the panel.
    void Start() override;
    // J opens and closes; Escape closes.
    void Update() override;
    void OnDestroy() override;

    void OnDairyPanel();
    void OnBack();
    void SetDairyData();
    void SetCurrentQuest();
    void SetNotes();
    void ClearNotes();
    // Draws a note order for this game and keeps it in the player record; nothing when the
    // record already has one.
    void NotesShuffle();
    void SetDefaultNoteSprite();
    engine::Text* GetDescriptionTextField() const { return descriptionText.get(); }
    const NotesStorage* GetNotesStorage() const { return notesStorage; }
    bool IsOpen() const;

    // The line the diary shows for stored quest `quest` whose task count is `tasksPassed`: line
    // tasksPassed when there is one, else the last line; the closing sentence when the tutorial
    // is over or the scene is not the ocean; empty when the quest has no lines.
    static std::string QuestLine(const TutorialStorage* storage, int quest, int tasksPassed, bool inOceanScene);
    // The notes in the order seed `seed` gives (0: the asset's order). Index 0 keeps its place.
    static std::vector<Note> NotesInOrder(const std::vector<Note>& notes, int seed);
    // How many found notes can be listed: the record's count, within what the asset holds.
    static int ShownNotes(int noteCount, size_t available);
    // The short text of an entry: the first 20 characters followed by "...".
    static std::string ShortText(const std::string& text);

private:
    static inline engine::Ref<DairyController> instance;
};
