/*
 * Turns a list of loot into lines on the panel. GetNotification keeps the list in lootItems and
 * starts a Send routine, which copies the template per entry, shows the copies in turn and hides
 * them together. BeforeLines and AfterLines run around this even for an empty list.
 */
#include "notifications/LootNotification.h"

#include "engine/core/Prefab.h"
#include "engine/log/Log.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"
#include "notifications/LootItem.h"

using namespace engine;

void LootNotification::GetNotification(const std::vector<LootParam>& lootlist) {
    lootItems = lootlist;
    StartCoroutine(Send(lootlist));
}

std::string LootNotification::LineText(const LootParam& loot, const UI_Inventory* inventory) {
    const UI_Item* item = inventory ? inventory->GetItem(loot.ItemID) : nullptr;
    if (!item) return {};
    return std::to_string(loot.Count) + "x " + item->name;
}

// Takes the list by value, so the routine owns its copy across the waits.
Routine LootNotification::Send(std::vector<LootParam> list) {
    BeforeLines();
    std::vector<Ref<LootItem>> lines;
    const LootItem* line = lootItem.get();
    Transform* parent = lootItemsPanel.get();
    const UI_Inventory* inventory = invertory.get();
    for (const LootParam& loot : list) {
        std::string text = LineText(loot, inventory);
        if (!line || !parent || text.empty()) {
            Log::Warning("LootNotification: no line for item " + std::to_string(loot.ItemID) +
                         (text.empty() ? ": it is not in the catalogue" : ": the panel has no line template"));
            continue;
        }
        GameObject* copy = Instantiate(line->gameObject(), parent);
        // The template stays hidden in the panel; its copies are the lines on screen.
        copy->SetActive(true);
        LootItem* made = copy->GetComponent<LootItem>();
        // GetItem is not null here: LineText gives an empty text for an unknown id, and those
        // entries were skipped above.
        made->SetData(inventory->GetItem(loot.ItemID)->itemPreview, text);
        lines.emplace_back(made);
    }
    // Three lines show at about 0, 1 and 2 seconds; with timeToItemHide at 3 they all hide at
    // about 6.
    for (const Ref<LootItem>& made : lines) {
        if (LootItem* item = made.get()) item->LoopItemShow();
        co_await Wait(kSecondsPerLine);
    }
    co_await Wait(timeToItemHide);
    for (const Ref<LootItem>& made : lines)
        if (LootItem* item = made.get()) item->LoopItemHide();
    AfterLines();
}
