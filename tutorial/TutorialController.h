#pragma once
// The tutorial controller: one per game scene. It runs the quest whose number the player record
// stores, and takes the reports the rest of the game makes when the player does a quest's task.
//
// Timing, all on the controller's routines (exact under a stepped clock):
//  - Start (before the first frame): NextQuest.
//  - NextQuest: nothing when the stored number is above 25 (the tutorial is over); otherwise the
//    quest at that index becomes current, and timeToBegin (3 s) later its begin runs (with the
//    prerequisite check below) and its first line is shown.
//  - The begin reads the stored number again and falls back (CancelQuest) on the first row of
//    kFallbacks that matches; otherwise BeginQuest: the first-time flags are set, the quest's
//    task count and pass mark are reset (a quest begun again after a fallback starts over),
//    reports are accepted (IsQuestBegin) and the quest places its hints.
//  - PassTaskCheck(q): made while a quest is running, remembers the stored number; 0.2 s later,
//    if it was q and a begun, unpassed quest is still running, one task passes. PassTaskCheck(q,
//    1) passes the whole quest the same way. Two reports in one moment thus reach the quest both,
//    but a report that arrives after the quest passed does nothing.
//  - Q (with --dev only) passes one task of the current quest at once.
// A report in a scene without a controller, or for another quest number, is ignored.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "tutorial/TutorialRecords.h"

class ITutorialQuest;
class TutorialQuest;
class UI_Inventory;

// One prerequisite of the begin: when quest `quest` would begin and its condition fails, quest
// `fallback` runs instead.
struct QuestFallback {
    enum class Where { Inventory, Plot };
    int quest;
    Where where;
    int item;
    int fallback;
};

class TutorialController : public engine::Component {
public:
    static constexpr int kLastQuest = 25;
    static constexpr float kReportDelay = 0.2f;
    // In the order they are tried; quest 3 needs both 11 and 14 (14 is looked for only with 11).
    static constexpr QuestFallback kFallbacks[] = {
        {5, QuestFallback::Where::Inventory, 40, 4},  {3, QuestFallback::Where::Inventory, 11, 2},
        {3, QuestFallback::Where::Inventory, 14, 2},  {6, QuestFallback::Where::Inventory, 40, 4},
        {8, QuestFallback::Where::Inventory, 46, 7},  {10, QuestFallback::Where::Inventory, 12, 9},
        {11, QuestFallback::Where::Plot, 12, 9},      {15, QuestFallback::Where::Plot, 13, 14},
        // The first trip leaves in the boat: without one on the raft the boat quest comes again.
        {25, QuestFallback::Where::Plot, 48, 24},
    };

    std::vector<engine::Ref<TutorialQuest>> questList;   // indexed by quest number
    engine::Ref<TutorialQuest> questHook;                // not read
    const TutorialStorage* tutorialStorage = nullptr;    // the designer asset (outlives scenes)
    float timeToBegin = 3.0f;
    engine::Ref<UI_Inventory> inventory;
    engine::Ref<engine::Transform> craftParent;          // holds the crafting panel's recipe entries

    // True while a quest is running and accepting reports.
    static inline bool IsQuestBegin = false;
    // The controller of the scene (looked up again once the cached one is gone), or nullptr.
    static TutorialController* Instance();
    // Sets the first-time flags of the panels, the equipment and the building tool to true.
    static void SetFirstTimeFlags();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void NextQuest();
    void SetTutorialQuest(TutorialQuest* tQuest);
    void BeginQuest();
    void PassTaskCheck(int quest);
    void PassTaskCheck(int quest, int paskTask);
    engine::Routine WaitAndCheck(int quest);
    engine::Routine WaitAndCheck(int quest, int passTask);
    void Reward();
    const TutorialStorage* GetTutorialStorage() const { return tutorialStorage; }
    ITutorialQuest* GetCurrentQuest() const;
    TutorialQuest* CurrentQuestComponent() const { return currentQuest.get(); }

    // The row of kFallbacks that applies to quest `quest` now, or the quest itself when none.
    int FallbackFor(int quest);

    // Hint lookups; `index`/`id` is an item id. A matching inventory slot is the first, from
    // slot 0 up, whose item has that id.
    // True, clicking the slot (it is selected and its preview opens), when the inventory has it.
    bool ExistingItemIninventory(int index);
    // The matching slot's transform (clicked), else slot 0's (not clicked); nullptr without slots.
    engine::Transform* GetInventorySlot(int index);
    // The hotbar button linked to the matching slot (slot 0 when none matches), or nullptr.
    engine::Transform* GetHotBarSlot(int index);
    // Links the matching slot (slot 0 when none matches) to hotbar position hotBarIndex.
    void FromInventoryToHotBar(int index, int hotBarIndex);
    // Whether a direct child of "Plot" carries an item of that id.
    bool ExistingItemOnPlot(int id);
    // The recipe entry of item `index` under craftParent (in whichever tab holds it: that tab is
    // shown and the entry clicked, so the recipe is selected), else craftParent's first child,
    // not clicked.
    engine::Transform* GetCraftSlot(int index);
    // The entry of item `index` in the recipe group named `panel` (a placed station's panel: the
    // shown one first, at any depth), else in the scene object of that name, else that object's
    // first child; not clicked.
    engine::Transform* GetCraftFoodSlot(int index, const std::string& panel);
    // The inventory slot index holding item `id`, or -1.
    int SlotOf(int id) const;

private:
    engine::Routine BeginLater();
    engine::Routine FirstNotificationLater();
    engine::Routine Check(int quest, bool wholeQuest);

    engine::Ref<TutorialQuest> currentQuest;
    static inline engine::Ref<TutorialController> instance;
};

// The stored quest number (the player record's `quest`).
int StoredQuest();
