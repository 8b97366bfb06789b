/*
 * Keeps two lists in step: bunches holds the records, and Items the counts drawn from them.
 * CalcBunches rebuilds Items from nothing, so units already taken come back when AddBunch runs it
 * again. The other methods only lower or read the counts in Items.
 */
#include "items/UI_ItemsBunch.h"

#include <string>

#include "engine/log/Log.h"
#include "framework/helpers/Helpers.h"

void UI_ItemsBunch::Awake() {
    id += GlobalVars::BUNCH_ID_ADD;
    CalcBunches();
}

void UI_ItemsBunch::AddBunch(const std::vector<ItemBunch>& records) {
    bunches.insert(bunches.end(), records.begin(), records.end());
    CalcBunches();
}

void UI_ItemsBunch::CalcBunches() {
    Items.clear();
    for (const ItemBunch& record : bunches) {
        // Read once, so the count that is checked is also the one stored.
        int count = record.ItemCount();
        if (record.ItemID() < 0 || count <= 0) {
            engine::Log::Warning("UI_ItemsBunch: skipped a record of item " + std::to_string(record.ItemID()) +
                                 " with a count of " + std::to_string(count));
            continue;
        }
        bool merged = false;
        for (auto& [itemId, held] : Items)
            if (itemId == record.ItemID()) {
                // Records of item 4 with draws of 2 and 3 end as one entry of 5.
                held += count;
                merged = true;
            }
        if (!merged) Items.emplace_back(record.ItemID(), count);
    }
}

void UI_ItemsBunch::DecreaseItemsAmout(int itemId) {
    for (auto& [heldId, count] : Items)
        if (heldId == itemId && count > 0) --count;
}

void UI_ItemsBunch::Discard(int itemId) {
    // The entry stays with a count of 0, so the order of Items does not change.
    for (auto& [heldId, count] : Items)
        if (heldId == itemId) count = 0;
}

int UI_ItemsBunch::CountOf(int itemId) const {
    for (const auto& [heldId, count] : Items)
        if (heldId == itemId) return count;
    return 0;
}
