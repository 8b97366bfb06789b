/*
 * Runs timed crafts with one coroutine per active entry. AddItem appends an entry and StartCraft
 * launches Craft for it, at once in a Parallel queue, otherwise when the entry reaches the front.
 * Craft counts ElapsedTime up in one-second steps, then removes the entry and reports it, while
 * AddBoost only moves ElapsedTime and leaves completion to that routine. Routines know their entry
 * by serial, since queueList can move or drop entries during a wait.
 */
#include "crafting/CraftingQueue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "crafting/UI_CraftInfo.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/ItemLinks.h"

using namespace engine;

QueueItem::QueueItem(UI_Item* item, UI_CraftInfo* notice) : Notice(notice), Item(item) {}

void CraftingQueue::Setup(int limit, CraftEnd onEnd, QueueType type) {
    Limit = limit;
    onItemCraftEnd = std::move(onEnd);
    Type = type;
    queueList.clear();
}

bool CraftingQueue::AddItem(UI_CraftInfo* itemUI, UI_Item* item) {
    if (IsFull() || !item) return false;
    queueList.emplace_back(item, itemUI);
    queueList.back().serial = nextSerial_++;
    if (Type == QueueType::Parallel || queueList.size() == 1) StartCraft(queueList.back());
    return true;
}

void CraftingQueue::StartCraft(QueueItem& entry) {
    // Set before the routine starts, so that its opening RefreshInProgress counts this entry.
    entry.crafting = true;
    StartCoroutine(Craft(entry.serial));
}

QueueItem* CraftingQueue::Find(const UI_Item* item) {
    for (QueueItem& e : queueList)
        if (e.Item.get() == item) return &e;
    return nullptr;
}

QueueItem* CraftingQueue::FindSerial(int serial) {
    for (QueueItem& e : queueList)
        if (e.serial == serial) return &e;
    return nullptr;
}

float CraftingQueue::GetCraftingTime(const UI_Item* item) {
    QueueItem* e = Find(item);
    return e ? e->ElapsedTime : 0.0f;
}

float CraftingQueue::GetRemeiningTime(const UI_Item* item) {
    return GetTotalTime(item) - GetCraftingTime(item);
}

float CraftingQueue::GetTotalTime(const UI_Item* item) const { return item ? item->craftingTime : 0.0f; }

bool CraftingQueue::AddBoost(const UI_Item* item, float boost) {
    QueueItem* e = Find(item);
    if (!e) return false;
    const float total = GetTotalTime(item);
    // The cap also pulls back an overshoot: a 2.5 s craft stands at 3 during its last wait, so a
    // boost of 5 becomes -0.5 and the result is 2.5, reported as used up.
    if (e->ElapsedTime + boost > total) boost = total - e->ElapsedTime;
    e->ElapsedTime += boost;
    UpdateUI(e->Notice.get(), e->ElapsedTime, total, "default");
    return e->ElapsedTime >= total;
}

std::string CraftingQueue::FormatTime(float seconds) {
    const long whole = std::max(0L, static_cast<long>(std::trunc(seconds)));
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld", (whole / 60) % 60, whole % 60);
    return text;
}

void CraftingQueue::UpdateUI(UI_CraftInfo* notice, float elapsedTime, float craftingTime, const std::string& time) {
    if (!notice) return;
    notice->SetProgressText(time == "default" ? FormatTime(craftingTime - elapsedTime) : time);
}

int CraftingQueue::TutorialTaskFor(int itemId) {
    static constexpr int kTable[][2] = {{11, 11}, {12, 9},  {13, 14}, {14, 15}, {21, 16}, {23, 17}, {26, 18}, {27, 19},
                                        {30, 23}, {31, 21}, {32, 22}, {40, 4},  {42, 20}, {46, 7},  {48, 24}};
    for (const auto& row : kTable)
        if (row[0] == itemId) return row[1];
    return -1;
}

int CraftingQueue::CraftingCount() const {
    return static_cast<int>(std::count_if(queueList.begin(), queueList.end(), [](const QueueItem& e) { return e.crafting; }));
}

void CraftingQueue::SetInProgress(bool value) {
    if (isInProgress == value) return;
    isInProgress = value;
    Post(this, GameEvents::CRAFT_INPROGRESS, value);
}

// Shared by every routine of the queue, so it reads the whole list rather than the routine's own
// entry: one Parallel entry finishing leaves the flag set while the others still craft.
void CraftingQueue::RefreshInProgress() { SetInProgress(CraftingCount() > 0); }

std::vector<QueueItem> CraftingQueue::TakeAll() {
    // Routines stop before the list empties, so none wakes to look for its entry; they can no
    // longer lower the flag either, so RefreshInProgress is called here.
    StopAllCoroutines();
    std::vector<QueueItem> taken = std::move(queueList);
    queueList.clear();
    RefreshInProgress();
    return taken;
}

Routine CraftingQueue::Craft(int serial) {
    RefreshInProgress();
    for (;;) {
        // Looked up afresh after each wait: a pointer kept across it would dangle once the vector
        // grows or erases.
        QueueItem* entry = FindSerial(serial);
        if (!entry) {
            RefreshInProgress();
            co_return;
        }
        UI_Item* item = entry->Item.get();
        const float total = item ? item->craftingTime : 0.0f;
        if (entry->ElapsedTime >= total) break;
        UpdateUI(entry->Notice.get(), entry->ElapsedTime, total, "default");
        // Time is counted before the wait, so a 2.5 s craft goes 0, 1, 2, 3 and ends after three
        // waits.
        entry->ElapsedTime += 1.0f;
        co_await Wait(1.0f);
    }
    QueueItem* entry = FindSerial(serial);
    UI_Item* item = entry->Item.get();
    const int id = item ? item->itemID : -1;
    // Copied out because the erase below destroys the entry, yet its tab is still needed
    // afterwards.
    Ref<UI_CraftInfo> notice = entry->Notice;
    if (const int task = TutorialTaskFor(id); task >= 0 && ItemLinks::passTaskCheck) ItemLinks::passTaskCheck(task);
    queueList.erase(std::find_if(queueList.begin(), queueList.end(), [&](const QueueItem& e) { return e.serial == serial; }));
    if (onItemCraftEnd && id >= 0) onItemCraftEnd(id, this);
    UpdateUI(notice.get(), 0, 100, "00:00");
    if (UI_CraftInfo* info = notice.get()) info->Done();
    RefreshInProgress();
    // If the callback added an item to the emptied queue, AddItem has already started it; the
    // crafting test prevents a second routine for the same entry.
    if (Type == QueueType::Default && !queueList.empty() && !queueList.front().crafting) StartCraft(queueList.front());
}
