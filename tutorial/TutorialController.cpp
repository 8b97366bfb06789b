/*
 * Runs the tutorial chain one quest at a time, choosing the quest from the number in the player
 * record. Start leads through NextQuest and SetTutorialQuest to two delayed routines, one that
 * begins the quest or falls back to an earlier one, and one that shows its first line. Reports
 * from the game enter through PassTaskCheck and count only while the static IsQuestBegin is true.
 * The remaining methods find inventory slots, hotbar buttons and recipe entries by item id, and
 * some of them click what they find.
 */
#include "tutorial/TutorialController.h"

#include "building/BuildingManager.h"
#include "crafting/UI_CraftItemUI.h"
#include "crafting/UI_CraftItemsHolder.h"
#include "crafting/UI_CraftingTab.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "equipment/EquipmentController.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_HotbarSlot.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"
#include "items/UI_Slot.h"
#include "persistence/FileManager.h"
#include "tutorial/PanelActivity.h"
#include "tutorial/TutorialHooks.h"
#include "tutorial/TutorialQuest.h"

using namespace engine;

int StoredQuest() { return FileManager::GetPlayerStatsFromFile().quest; }

TutorialController* TutorialController::Instance() {
    if (TutorialController* c = instance.get()) return c;
    instance = FindObjectOfType<TutorialController>();
    return instance.get();
}

void TutorialController::SetFirstTimeFlags() {
    if (PanelActivity* panels = PanelActivity::Instance()) panels->isFirstOnInventory = true;
    EquipmentController::isFirstEquiped = true;
    BuildingManager::isFirstConstruct = true;
}

void TutorialController::Awake() {
    if (!instance) instance = this;
    // The flag is static and outlives the scene, so it is cleared here and in OnDestroy to keep
    // reports out until BeginQuest runs.
    IsQuestBegin = false;
    InstallTutorialHooks();
}

void TutorialController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
    IsQuestBegin = false;
    ClearTutorialHooks();
}

void TutorialController::Start() { NextQuest(); }

void TutorialController::Update() {
    // A developer's shortcut through the chain; a player's Q does nothing here.
    if (!Application::developerMode() || !Input::GetKeyDown(KeyCode::Q)) return;
    if (TutorialQuest* quest = currentQuest.get()) quest->PassTask();
}

void TutorialController::NextQuest() {
    const int q = StoredQuest();
    // The number indexes questList, so both the chain's end and the list's size limit it: 26 stops
    // here, and so does 20 when the list holds 20 entries.
    if (q < 0 || q > kLastQuest || q >= static_cast<int>(questList.size())) return;
    SetTutorialQuest(questList[static_cast<size_t>(q)].get());
    StartCoroutine(FirstNotificationLater());
}

void TutorialController::SetTutorialQuest(TutorialQuest* tQuest) {
    // Assigned before the null check, so an empty list entry also clears the previous quest; the
    // delayed first line then finds no quest to show.
    currentQuest = tQuest;
    if (!tQuest) return;
    const Quest* entry = tutorialStorage ? tutorialStorage->At(StoredQuest()) : nullptr;
    if (entry && !entry->reward.empty()) tQuest->set_IsRewardedQuest(true);
    StartCoroutine(BeginLater());
}

Routine TutorialController::FirstNotificationLater() {
    co_await Wait(timeToBegin);
    // Looked up after the wait, so the line comes from whichever quest is current by then, not
    // from the one that started the timer.
    if (TutorialQuest* quest = currentQuest.get()) quest->QuestNotification(0);
}

// Stops at the first missing item. Quest 3 without item 11 gives 2, and with both 11 and 14 it
// gives 3 itself. Inventory rows are tested through ExistingItemIninventory, which clicks the slot
// it finds, so calling this can also change the selection.
int TutorialController::FallbackFor(int quest) {
    bool itemSeen = true;   // quest 3's second row is tried only when its first found item 11
    for (const QuestFallback& row : kFallbacks) {
        if (row.quest != quest) continue;
        if (!itemSeen) break;
        const bool present = row.where == QuestFallback::Where::Inventory ? ExistingItemIninventory(row.item)
                                                                           : ExistingItemOnPlot(row.item);
        if (!present) return row.fallback;
        itemSeen = present;
    }
    return quest;
}

Routine TutorialController::BeginLater() {
    co_await Wait(timeToBegin);
    // Read and bounds-checked again because the record may have changed during the wait and the
    // value indexes questList.
    const int q = StoredQuest();
    if (q < 0 || q >= static_cast<int>(questList.size())) co_return;
    const int fallback = FallbackFor(q);
    if (fallback != q) {
        if (TutorialQuest* quest = questList[static_cast<size_t>(q)].get()) quest->CancelQuest(fallback);
        co_return;
    }
    BeginQuest();
}

void TutorialController::BeginQuest() {
    // Reports stay shut out until the count and pass mark are reset. The flag is raised just
    // before the quest's own BeginQuest, so a report made inside that call is accepted.
    IsQuestBegin = false;
    if (PanelActivity::Instance()) SetFirstTimeFlags();
    TutorialQuest* quest = currentQuest.get();
    if (!quest) return;
    // Begun again after a fallback, a quest starts from its first task: an old count would pass it
    // on its first report.
    quest->set_TasksPassed(0);
    quest->set_IsQuestPass(false);
    IsQuestBegin = true;
    quest->BeginQuest();
}

void TutorialController::PassTaskCheck(int quest) { StartCoroutine(WaitAndCheck(quest)); }
// The presence of the second number, not its value, selects passing the whole quest.
void TutorialController::PassTaskCheck(int quest, int paskTask) { StartCoroutine(WaitAndCheck(quest, paskTask)); }
Routine TutorialController::WaitAndCheck(int quest) { return Check(quest, false); }
Routine TutorialController::WaitAndCheck(int quest, int) { return Check(quest, true); }

Routine TutorialController::Check(int quest, bool wholeQuest) {
    if (!IsQuestBegin) co_return;
    // The number is the one the report was made in, not the one after the wait.
    const int reported = StoredQuest();
    co_await Wait(kReportDelay);
    // The comparison comes after the wait but uses the number from before it: a report for quest 5
    // made while 4 is stored is dropped even if 5 is stored 0.2 s later.
    if (reported != quest) co_return;
    // Another report of the same moment may have passed the quest meanwhile.
    TutorialQuest* current = currentQuest.get();
    if (!current || !IsQuestBegin || current->IsQuestPass()) co_return;
    if (wholeQuest)
        current->PassQuest();
    else
        current->PassTask();
}

void TutorialController::Reward() {
    // Uses the number stored at the moment of the call, so a caller must ask for the reward before
    // that number moves on. Without an entry an empty list is still posted.
    const Quest* entry = tutorialStorage ? tutorialStorage->At(StoredQuest()) : nullptr;
    std::vector<LootParam> reward = entry ? entry->reward : std::vector<LootParam>{};
    Post(this, GameEvents::RewardLoot, reward);
}

ITutorialQuest* TutorialController::GetCurrentQuest() const { return currentQuest.get(); }

// --- Lookups ---

int TutorialController::SlotOf(int id) const {
    UI_Inventory* inv = inventory.get();
    if (!inv) return -1;
    for (int i = 0; i < inv->SlotCount(); ++i) {
        UI_Item* item = inv->allSlots(i);
        if (item && item->itemID == id) return i;
    }
    return -1;
}

bool TutorialController::ExistingItemIninventory(int index) {
    const int slot = SlotOf(index);
    if (slot < 0) return false;
    // A slot number of 0 or more proves that inventory was set, since SlotOf answers -1 without
    // it.
    if (UI_Slot* s = inventory->SlotAt(slot)) s->OnSlotClick();
    return true;
}

Transform* TutorialController::GetInventorySlot(int index) {
    UI_Inventory* inv = inventory.get();
    if (!inv || inv->SlotCount() == 0) return nullptr;
    const int slot = SlotOf(index);
    // Slot 0 stands in for a missing item, while slot keeps its -1 so that the click below happens
    // only on a real match.
    UI_Slot* s = inv->SlotAt(slot < 0 ? 0 : slot);
    if (!s) return nullptr;
    if (slot >= 0) s->OnSlotClick();
    return s->transform();
}

Transform* TutorialController::GetHotBarSlot(int index) {
    UI_Inventory* inv = inventory.get();
    if (!inv || inv->SlotCount() == 0) return nullptr;
    const int slot = SlotOf(index);
    UI_Slot* s = inv->SlotAt(slot < 0 ? 0 : slot);
    UI_HotbarSlot* hot = s ? s->hotSlot.get() : nullptr;
    return hot ? hot->transform() : nullptr;
}

void TutorialController::FromInventoryToHotBar(int index, int hotBarIndex) {
    UI_Inventory* inv = inventory.get();
    if (!inv || inv->SlotCount() == 0) return;
    const int slot = SlotOf(index);
    if (UI_Slot* s = inv->SlotAt(slot < 0 ? 0 : slot)) s->ToHotBar(hotBarIndex);
}

bool TutorialController::ExistingItemOnPlot(int id) {
    GameObject* plot = GameObject::Find("Plot");
    if (!plot) return false;
    Transform* t = plot->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        UI_Item* item = t->GetChild(i)->gameObject()->GetComponent<UI_Item>();
        if (item && item->itemID == id) return true;
    }
    return false;
}

namespace {
// The recipe entries under `root`, depth first: the crafting panel keeps them in one tab per group.
void CollectEntries(Transform* root, std::vector<UI_CraftItemUI*>& out) {
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (auto* entry = child->gameObject()->GetComponent<UI_CraftItemUI>()) {
            out.push_back(entry);
            // An entry's own children are not searched, so an entry nested in another would not be
            // collected.
            continue;
        }
        CollectEntries(child, out);
    }
}

// Shows the tab that holds `entry`, when it lies in a hidden one.
void ShowTabOf(UI_CraftItemUI* entry) {
    // Walked by hand: the engine's parent lookup skips inactive objects, and a hidden tab is
    // exactly the one to find.
    UI_CraftItemsHolder* holder = nullptr;
    for (Transform* t = entry->transform(); t && !holder; t = t->parent()) holder = t->gameObject()->GetComponent<UI_CraftItemsHolder>();
    // Only the holder's own switch counts: a holder that is on but sits in a closed panel gets no
    // tab change.
    if (!holder || holder->gameObject()->activeSelf()) return;
    for (UI_CraftingTab* tab : FindObjectsOfType<UI_CraftingTab>(true))
        if (tab->tab.get() == holder->gameObject()) return tab->ToggleTab();
}
}  // namespace

Transform* TutorialController::GetCraftSlot(int index) {
    Transform* parent = craftParent.get();
    if (!parent || parent->childCount() == 0) return nullptr;
    std::vector<UI_CraftItemUI*> entries;
    CollectEntries(parent, entries);
    for (UI_CraftItemUI* entry : entries) {
        if (entry->id != index) continue;
        ShowTabOf(entry);
        entry->ClickHandle();
        return entry->transform();
    }
    return parent->GetChild(0);
}

// Searches in three steps: a visible group named panel, then the first match in a hidden group of
// that name, then a scene object so named. With item 12 in a hidden group met first and in a
// visible one met later, the visible one's entry is returned.
Transform* TutorialController::GetCraftFoodSlot(int index, const std::string& panel) {
    // A placed station's block carries the name of its panel too: the panel is the recipe group
    // of that name, the one shown first, and its recipes lie in a list inside it.
    Transform* hidden = nullptr;
    for (UI_CraftItemsHolder* group : FindObjectsOfType<UI_CraftItemsHolder>(true)) {
        if (group->gameObject()->name() != panel) continue;
        std::vector<UI_CraftItemUI*> entries;
        CollectEntries(group->transform(), entries);
        for (UI_CraftItemUI* entry : entries) {
            if (entry->id != index) continue;
            if (group->gameObject()->activeInHierarchy()) return entry->transform();
            if (!hidden) hidden = entry->transform();
        }
    }
    if (hidden) return hidden;
    GameObject* holder = GameObject::Find(panel);
    if (!holder || holder->transform()->childCount() == 0) return nullptr;
    Transform* parent = holder->transform();
    std::vector<UI_CraftItemUI*> entries;
    CollectEntries(parent, entries);
    for (UI_CraftItemUI* entry : entries)
        if (entry->id == index) return entry->transform();
    return parent->GetChild(0);
}
