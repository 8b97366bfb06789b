// The diary: the running quest's line or the closing sentence, the found notes in this game's
// order, the note entries, and the report its closing makes during quest 1.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <unistd.h>

#include "content/tutorial/TutorialContent.h"
#include "engine/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "persistence/FileManager.h"
#include "persistence/SaveJson.h"
#include "tests/support/SceneFixture.h"
#include "tutorial/DairyController.h"
#include "tutorial/NoteItem.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialLinks.h"
#include "tutorial/TutorialQuest.h"

using namespace engine;

namespace {

// The game's own tutorial and diary (content and templates) in a scene of the given name, with
// the player record at `quest` and `notes` found.
class DiaryScene : public testing_support::SceneFixture {
public:
    explicit DiaryScene(int quest, int notes = 0, const char* scene = "Ocean") {
        // Process id and counter together give each scene its own folder, so neither scenes in one
        // run nor test processes running side by side read each other's records.
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("raft-diary-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        // This comes before the first use of FileManager; otherwise the record would be read from
        // and written to the regular data folder.
        SetDataFolderOverride(folder);
        Runtime::Get().CreateScene(scene, 4);
        // Notifications go to an empty function, so tutorial steps have something to call and
        // nothing is shown.
        TutorialLinks::showNotification = [](const std::string&) {};
        std::string problem;
        EXPECT_TRUE(content::LoadTutorialContent(problem)) << problem;
        // The record is read, changed in three fields and written back, which leaves the other
        // fields at their values. It has to be saved before BuildTutorial, so that tutorial and
        // diary start from this quest and these notes.
        PlayerStats stats = FileManager::GetPlayerStatsFromFile();
        stats.quest = quest;
        stats.note = notes;
        stats.day = 6;
        FileManager::SavePlayerStats(stats);
        GameObject* canvas = GameObject::Create("HUD");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        content::BuildTutorial(canvas->transform());
        // The diary is picked up only after a frame has run on the newly built objects.
        StepFrames(1);
        diary = DairyController::Instance();
    }
    // The runtime is reset while the folder override still holds, so anything written on the way
    // down lands in the test folder. The folder goes last.
    ~DiaryScene() {
        TutorialLinks::Clear();
        Runtime::Get().Reset();
        SetDataFolderOverride({});
        // The overload with an error code does not throw, which matters in a destructor; a folder
        // left behind is no reason to fail.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string QuestText() const { return diary->questText->text; }
    int Entries() const { return diary->noteItemPanel->transform()->childCount(); }
    std::vector<NoteItem*> Notes() const { return FindObjectsOfType<NoteItem>(); }

    std::filesystem::path folder;
    DairyController* diary = nullptr;
};

// The text comes from the loaded content, so the tests hold no copy of it. Neither index is
// checked, and the content must be loaded first, which DiaryScene does.
const std::string& Line(int quest, int index) { return content::TutorialData().storage.tutorialStrorage[quest].description[index]; }

}  // namespace

// Mended: the diary looked for a scene named "merge", which no build has, so it never showed a
// quest line.
TEST(Diary, InTheOceanSceneItShowsTheRunningQuestsLineAndElsewhereTheClosingSentence) {
    {
        // The diary tells where it is by the scene's name, here the default "Ocean". Quest 2 has
        // just begun, so its first line is due.
        DiaryScene scene(2);
        scene.StepSeconds(3.1);
        scene.diary->OnDairyPanel();
        EXPECT_TRUE(scene.diary->IsOpen());
        EXPECT_EQ(scene.QuestText(), Line(2, 0));
        EXPECT_EQ(scene.diary->currentDayText->text, "Day 6");
    }
    {
        // The same record as above; only the scene's name differs, so the name alone brings the
        // closing sentence.
        DiaryScene scene(2, 0, "Start");
        scene.StepSeconds(3.1);
        scene.diary->OnDairyPanel();
        EXPECT_EQ(scene.QuestText(), DairyController::kClosingSentence);
    }
    {
        // Here the scene is right and the quest is not: at 26 no quest is running any more.
        DiaryScene scene(26);
        scene.diary->OnDairyPanel();
        EXPECT_EQ(scene.QuestText(), DairyController::kClosingSentence);
    }
}

TEST(Diary, TheQuestLineIsTheCurrentTasksLineOrTheLastOne) {
    TutorialStorage storage;
    // Valid quests are 0 to 25, so 26 in the table below lies just past the end. Quest 3 gets two
    // lines and quest 4 keeps none.
    storage.tutorialStrorage.resize(26);
    storage.tutorialStrorage[3].description = {"drink", "eat"};
    struct Case {
        int quest, tasks;
        bool ocean;
        std::string line;
    };
    const Case cases[] = {
        {3, 0, true, "drink"}, {3, 1, true, "eat"}, {3, 2, true, "eat"},   // past the end: the last line
        {3, -1, true, "eat"},                                                // just after a pass
        {4, 0, true, ""},                                                    // no lines: nothing
        {26, 0, true, DairyController::kClosingSentence}, {3, 0, false, DairyController::kClosingSentence},
    };
    // QuestLine gets all it needs as arguments, so the table runs without a scene or a record.
    for (const Case& c : cases)
        EXPECT_EQ(DairyController::QuestLine(&storage, c.quest, c.tasks, c.ocean), c.line) << c.quest << " " << c.tasks;
}

TEST(Diary, ClosingItDuringQuestOnePassesThatQuestAndAtOtherTimesDoesNothing) {
    {
        DiaryScene scene(1);
        scene.StepSeconds(3.1);
        scene.diary->OnDairyPanel();
        scene.diary->OnBack();
        EXPECT_FALSE(scene.diary->IsOpen());
        // The report comes with a delay: 0.1 s after closing the entries are gone but the quest is
        // still open, and at 0.25 s it has passed.
        scene.StepSeconds(0.1);
        EXPECT_EQ(scene.Entries(), 0);
        EXPECT_FALSE(TutorialController::Instance()->questList[1]->IsQuestPass());
        scene.StepSeconds(0.15);
        EXPECT_TRUE(TutorialController::Instance()->questList[1]->IsQuestPass());
        // The saved quest number moves on after the pass, so it gets another half second before
        // the record is read.
        scene.StepSeconds(0.5);
        EXPECT_EQ(FileManager::GetPlayerStatsFromFile().quest, 2);
    }
    {
        DiaryScene scene(4);
        scene.StepSeconds(3.1);
        scene.diary->OnDairyPanel();
        scene.diary->OnBack();
        // A full second is four times what quest 1 needed to pass, so a report would have shown by
        // now.
        scene.StepSeconds(1);
        EXPECT_EQ(FileManager::GetPlayerStatsFromFile().quest, 4);
    }
}

TEST(Diary, ItListsTheFirstNoteAndOneEntryPerFoundNoteInAContainerOf127UnitsEach) {
    // The first note is listed even when none is found, so entries = found + 1: 5 gives 6, and 16
    // gives 17, which is all there are.
    struct Case {
        int found, entries;
    };
    // 40 found (a record raised past the notes there are) lists what there is.
    for (const Case& c : {Case{0, 1}, Case{5, 6}, Case{16, 17}, Case{40, 17}}) {
        DiaryScene scene(26, c.found);
        scene.diary->OnDairyPanel();
        scene.StepFrames(1);
        EXPECT_EQ(scene.Entries(), c.entries) << c.found;
        // The height follows the number of entries: 6 x 127 = 762 and 17 x 127 = 2159.
        EXPECT_FLOAT_EQ(scene.diary->noteItemPanel->sizeDelta().y, 127.0f * c.entries) << c.found;
        // A set drops repeated texts, so a size equal to the entry count shows that no note is
        // listed twice.
        std::set<std::string> texts;
        for (NoteItem* n : scene.Notes()) texts.insert(n->description);
        EXPECT_EQ(texts.size(), static_cast<size_t>(c.entries)) << c.found;
        EXPECT_TRUE(texts.count(content::NotesData().firstNote.noteDescription)) << c.found;
        scene.diary->OnBack();
        // The entries are counted one frame after closing, when their removal is complete.
        scene.StepFrames(1);
        EXPECT_EQ(scene.Entries(), 0);
    }
}

TEST(Diary, ANoteEntryShowsTwentyCharactersAndTappedShowsTheWholeNote) {
    // The dots are added even when nothing is cut. Twenty characters stay whole, and of twenty-one
    // the last is dropped.
    EXPECT_EQ(DairyController::ShortText("Exactly twenty chars"), "Exactly twenty chars...");
    EXPECT_EQ(DairyController::ShortText("Short"), "Short...");
    EXPECT_EQ(DairyController::ShortText("Twenty-one characters"), "Twenty-one character...");

    DiaryScene scene(26, 2);
    scene.diary->OnDairyPanel();
    scene.StepFrames(1);
    std::vector<NoteItem*> notes = scene.Notes();
    // Two found notes and the first one make three.
    ASSERT_EQ(notes.size(), 3u);
    // Two entries are tapped in turn to show that the choice moves: the second gets the chosen
    // sprite and the first goes back to its default.
    notes[0]->OnNoteItem();
    notes[1]->OnNoteItem();
    EXPECT_EQ(scene.diary->descriptionText->text, notes[1]->description);
    EXPECT_EQ(notes[1]->image->sprite, notes[1]->chooseSprite);
    EXPECT_EQ(notes[0]->image->sprite, notes[0]->defaultSprite);
    EXPECT_EQ(notes[1]->shortText->text, DairyController::ShortText(notes[1]->description));
}

// Mended: the notes were shuffled in memory only, so a found note showed another text after a
// restart.
TEST(Diary, TheNoteOrderIsDrawnOncePerGameAndKeptOverARestart) {
    // Order and seed are declared outside the block, since the seed is still needed after the
    // scene is gone.
    std::vector<std::string> before;
    int seed = 0;
    {
        DiaryScene scene(26, 6);
        // Building the scene is enough to draw the seed; the diary has not been opened yet. Zero
        // is kept for "no order drawn", so a drawn seed must differ from it.
        seed = FileManager::GetPlayerStatsFromFile().noteSeed;
        EXPECT_NE(seed, 0);
        scene.diary->OnDairyPanel();
        scene.StepFrames(1);
        for (NoteItem* n : scene.Notes()) before.push_back(n->description);
        // Kept in the record: the same folder read afresh, as after a restart.
        FileManager::ForgetKept();
        EXPECT_EQ(FileManager::GetPlayerStatsFromFile().noteSeed, seed);
        scene.diary->OnBack();
        scene.diary->NotesShuffle();   // a later start draws nothing new
        EXPECT_EQ(FileManager::GetPlayerStatsFromFile().noteSeed, seed);
        scene.StepFrames(1);
        // Opening the diary again builds new entries, so equal texts in equal order come from the
        // kept seed and not from old objects.
        scene.diary->OnDairyPanel();
        scene.StepFrames(1);
        std::vector<std::string> again;
        for (NoteItem* n : scene.Notes()) again.push_back(n->description);
        EXPECT_EQ(again, before);
    }
    const std::vector<Note>& asset = content::NotesData().notes;
    // The order depends only on the notes and the seed, so it can be worked out here without a
    // diary.
    std::vector<Note> order = DairyController::NotesInOrder(asset, seed);
    ASSERT_EQ(order.size(), asset.size());
    EXPECT_EQ(order[0].noteDescription, asset[0].noteDescription);   // the first found note keeps its place
    // Multisets ignore order but count repeats, so equality means the shuffle neither lost nor
    // doubled a note.
    std::multiset<std::string> a, b;
    for (const Note& n : asset) a.insert(n.noteDescription);
    for (const Note& n : order) b.insert(n.noteDescription);
    EXPECT_EQ(a, b);
    // Seed 0 leaves the notes in the content's order; one place past the fixed first note is
    // compared.
    EXPECT_EQ(DairyController::NotesInOrder(asset, 0)[5].noteDescription, asset[5].noteDescription);
}

TEST(Diary, ARecordWithoutANoteOrderReadsAsNoneYetAndOlderKeysStayAsTheyWere) {
    PlayerStats read;
    SaveProblems problems;
    // A record with no note order in it: the missing key has to read as 0 and must not make the
    // reading fail.
    ASSERT_TRUE(SaveJson::FromJson(R"({"quest":7,"note":3,"day":2})", read, problems));
    EXPECT_EQ(read.noteSeed, 0);
    EXPECT_EQ(read.quest, 7);
    EXPECT_EQ(read.note, 3);
    // The copy differs from what was read only in its seed.
    PlayerStats written = read;
    written.noteSeed = 12345;
    PlayerStats back;
    ASSERT_TRUE(SaveJson::FromJson(SaveJson::ToJson(written), back, problems));
    EXPECT_EQ(back.noteSeed, 12345);
    // Comparing the whole record also catches any other field that writing and reading would
    // change.
    EXPECT_EQ(back, written);
}
