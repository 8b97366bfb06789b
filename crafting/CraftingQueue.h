#pragma once
// One crafting tab's timed queue (a component on the inventory root, one per tab). Each entry
// advances by exactly one second per one-second step of its own routine:
//   the remaining time is shown, ElapsedTime + 1, wait 1 s; when ElapsedTime reaches the
//   template's craftingTime: the tutorial task the item maps to is passed, the entry is removed,
//   the completion callback delivers it, the tab shows "00:00" and turns Done, and a Default
//   queue starts its next entry.
// A recipe of 10 s takes 10 steps; 2.5 s takes 3. A boost adds to ElapsedTime at once and the
// routine completes the entry at its next step.
//
// isInProgress means "some entry is being crafted": in a Parallel queue it stays set while any
// routine still runs. "CRAFT_INPROGRESS" (a bool) is posted only when it changes.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "items/UI_Item.h"

class UI_CraftInfo;

enum class QueueType { Default = 0, Parallel = 1 };

struct QueueItem {
    QueueItem(UI_Item* item, UI_CraftInfo* notice);
    engine::Ref<UI_CraftInfo> Notice;
    engine::Ref<UI_Item> Item;
    float ElapsedTime = 0.0f;
    int serial = 0;          // tells entries of the same item apart for their routines
    bool crafting = false;   // its routine runs
};

class CraftingQueue : public engine::Component {
public:
    using CraftEnd = std::function<void(int itemId, CraftingQueue* queue)>;

    std::vector<QueueItem> queueList;
    CraftEnd onItemCraftEnd;
    bool isInProgress = false;
    QueueType Type = QueueType::Default;
    int Limit = 1;

    // Stores the limit, callback and type; the list starts empty.
    void Setup(int limit, CraftEnd onItemCraftEnd, QueueType type);
    bool IsFull() const { return static_cast<int>(queueList.size()) >= Limit; }
    // Queues `item` for the tab `itemUI`; false when full (or no item).
    bool AddItem(UI_CraftInfo* itemUI, UI_Item* item);
    // The first entry crafting `item`, or nullptr.
    QueueItem* Find(const UI_Item* item);
    // ElapsedTime of the item's entry; craftingTime minus that; craftingTime. 0 when not queued.
    float GetCraftingTime(const UI_Item* item);
    float GetRemeiningTime(const UI_Item* item);
    float GetTotalTime(const UI_Item* item) const;
    // Adds `boost` seconds (at most what remains) and shows the new time at once; true when the
    // time is used up. False when the item is not queued.
    bool AddBoost(const UI_Item* item, float boost);
    bool FullBoost(const UI_Item* item) { return AddBoost(item, GetRemeiningTime(item)); }
    // Writes the remaining time (time "default": of craftingTime - elapsedTime) into the tab.
    static void UpdateUI(UI_CraftInfo* notice, float elapsedTime, float craftingTime, const std::string& time);
    // Seconds as "mm:ss", truncated; hours are not shown (3725 -> "02:05").
    static std::string FormatTime(float seconds);
    // The tutorial task finishing `itemId` passes, or -1.
    static int TutorialTaskFor(int itemId);
    // Drops every entry without delivering it (their routines end); returns them.
    std::vector<QueueItem> TakeAll();
    int CraftingCount() const;

private:
    engine::Routine Craft(int serial);
    void StartCraft(QueueItem& entry);
    QueueItem* FindSerial(int serial);
    void SetInProgress(bool value);
    void RefreshInProgress();
    int nextSerial_ = 1;
};
