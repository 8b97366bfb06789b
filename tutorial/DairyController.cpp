/*
 * Builds the diary's contents from the player record and the two storages each time it opens, and
 * tears the note entries down when it closes. Update and the buttons lead to OnDairyPanel and
 * OnBack, which also switch the cursor between free and locked. The record supplies the day, the
 * note count and the seed; the static helpers turn these into text and order without touching the
 * scene. Start has to draw the seed before the first opening, or the notes would show in the
 * asset's order.
 */
#include "tutorial/DairyController.h"

#include <cstdint>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "persistence/FileManager.h"
#include "tutorial/NoteItem.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialQuest.h"
#include "tutorial/TutorialScenes.h"

using namespace engine;

DairyController* DairyController::Instance() {
    if (DairyController* d = instance.get()) return d;
    instance = FindObjectOfType<DairyController>();
    return instance.get();
}

void DairyController::Awake() {
    if (!instance) instance = this;
}

void DairyController::OnDestroy() {
    // Only the stored diary clears the reference, so destroying another one leaves it valid.
    if (instance.get() == this) instance = nullptr;
}

void DairyController::Start() {
    NotesShuffle();
    if (GameObject* panel = dairyPanel.get()) panel->SetActive(false);
}

void DairyController::Update() {
    if (Input::GetKeyDown(toggleKey)) {
        IsOpen() ? OnBack() : OnDairyPanel();
        // Ends the frame's handling, so a toggle key set to Escape would not open the panel and
        // close it again at once.
        return;
    }
    if (IsOpen() && Input::GetKeyDown(KeyCode::Escape)) OnBack();
}

bool DairyController::IsOpen() const {
    GameObject* panel = dairyPanel.get();
    return panel && panel->activeSelf();
}

// Text shorter than 20 characters is kept whole but still gets the dots: "Raft" becomes "Raft...".
std::string DairyController::ShortText(const std::string& text) { return text.substr(0, 20) + "..."; }

int DairyController::ShownNotes(int noteCount, size_t available) {
    // With 12 notes in the asset, a count of 20 gives 12 and a count of -1 gives 0; with 40 notes,
    // 20 gives 16.
    const int most = std::min<int>(static_cast<int>(available), NOTE_NUMBER - 1);
    return std::clamp(noteCount, 0, most);
}

std::vector<Note> DairyController::NotesInOrder(const std::vector<Note>& notes, int seed) {
    std::vector<Note> order = notes;
    // Below three notes nothing can move, as index 0 is fixed and at most one other is left.
    if (seed == 0 || order.size() < 3) return order;
    // Our own draw (not a library distribution) so that a seed gives the same order on every
    // build: the order must survive a restart, and an update of the game.
    std::mt19937 draw(static_cast<uint32_t>(seed));
    const size_t count = order.size();
    for (size_t i = 1; i + 1 < count; ++i) {
        // Picks from the places not yet settled: with 5 notes, i = 1 draws from 1 to 4 and i = 3
        // from 3 to 4. Changing the generator, this formula or the loop would reorder the notes of
        // games already saved.
        const size_t j = i + draw() % (count - i);
        std::swap(order[i], order[j]);
    }
    return order;
}

std::string DairyController::QuestLine(const TutorialStorage* storage, int quest, int tasksPassed, bool inOceanScene) {
    if (!inOceanScene || quest >= QUEST_NUMBER) return kClosingSentence;
    const Quest* entry = storage ? storage->At(quest) : nullptr;
    // The empty result tells SetCurrentQuest to leave the text on the panel as it is.
    if (!entry || entry->description.empty()) return {};
    const auto& lines = entry->description;
    if (tasksPassed >= 0 && tasksPassed < static_cast<int>(lines.size())) return lines[static_cast<size_t>(tasksPassed)];
    // With 3 lines, a count of 2 shows the third line, and so does a count of 5 or a negative one.
    return lines.back();
}

void DairyController::NotesShuffle() {
    PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    if (stats.noteSeed != 0) return;
    // Starts at 1 because 0 means that no order has been drawn yet.
    stats.noteSeed = Random::Range(1, 1 << 30);
    FileManager::SavePlayerStats(stats);
}

void DairyController::SetCurrentQuest() {
    Text* text = questText.get();
    if (!text) return;
    const int quest = StoredQuest();
    TutorialController* controller = tutorialController.get();
    if (!controller) controller = TutorialController::Instance();
    const TutorialQuest* running = controller ? controller->CurrentQuestComponent() : nullptr;
    const bool ocean = SceneManager::activeSceneName() == kTutorialOceanScene;
    // Without a running quest component the count is 0, which selects the quest's first line.
    std::string line = QuestLine(tutorialStorage, quest, running ? running->TasksPassed() : 0, ocean);
    if (!line.empty()) text->text = line;
}

void DairyController::SetNotes() {
    RectTransform* panel = noteItemPanel.get();
    if (!panel || !notesStorage) return;
    const PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    const int n = ShownNotes(stats.note, notesStorage->notes.size());
    panel->transform()->set_position({0, 0, 0});
    // One row more than the found notes, for the first note: 3 found notes give 4 * 127 = 508.
    panel->set_sizeDelta({panel->sizeDelta().x, (n + 1) * kNoteHeight});
    panel->transform()->set_localPosition({0, kNotesTop, 0});
    auto add = [&](int id, const std::string& text) {
        if (!Prefabs::Has(noteItem)) return;
        GameObject* entry = Instantiate(noteItem, panel->transform());
        if (NoteItem* item = entry ? entry->GetComponent<NoteItem>() : nullptr) item->SetData(id, text);
    };
    add(0, notesStorage->firstNote.noteDescription);
    const std::vector<Note> order = NotesInOrder(notesStorage->notes, stats.noteSeed);
    // The whole list is shuffled before the first n are taken, so finding another note adds an
    // entry at the end and leaves the earlier ones in place.
    for (int i = 0; i < n; ++i) add(i + 1, order[static_cast<size_t>(i)].noteDescription);
}

void DairyController::ClearNotes() {
    RectTransform* panel = noteItemPanel.get();
    if (!panel) return;
    Transform* t = panel->transform();
    // The rising index counts on Destroy leaving the child list unchanged until the loop ends.
    for (int i = 0; i < t->childCount(); ++i) Destroy(t->GetChild(i)->gameObject());
}

void DairyController::SetDefaultNoteSprite() {
    for (NoteItem* item : FindObjectsOfType<NoteItem>()) item->SetDefaultSprite();
}

void DairyController::SetDairyData() {
    SetCurrentQuest();
    SetNotes();
    if (Text* day = currentDayText.get()) day->text = "Day " + std::to_string(FileManager::GetPlayerStatsFromFile().day);
}

void DairyController::OnDairyPanel() {
    if (IsOpen()) return;
    // Entries still on the panel go first, or SetNotes would add a second set beside them.
    ClearNotes();
    SetDairyData();
    // Clears the description left from the previous opening.
    if (Text* description = descriptionText.get()) description->text.clear();
    if (GameObject* panel = dairyPanel.get()) panel->SetActive(true);
    Cursor::set_lockState(CursorLockMode::None);
    Cursor::set_visible(true);
}

void DairyController::OnBack() {
    if (GameObject* panel = dairyPanel.get()) panel->SetActive(false);
    ClearNotes();
    Cursor::set_lockState(CursorLockMode::Locked);
    Cursor::set_visible(false);
    if (TutorialController* controller = TutorialController::Instance()) controller->PassTaskCheck(1);
}
