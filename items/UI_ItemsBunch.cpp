#include "items/UI_ItemsBunch.h"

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
        int count = record.ItemCount();
        bool merged = false;
        for (auto& [itemId, held] : Items)
            if (itemId == record.ItemID()) {
                held += count;
                merged = true;
            }
        if (!merged) Items.emplace_back(record.ItemID(), count);
    }
}

void UI_ItemsBunch::DecreaseItemsAmout(int itemId) {
    for (auto& [heldId, count] : Items)
        if (heldId == itemId) --count;
}

int UI_ItemsBunch::CountOf(int itemId) const {
    for (const auto& [heldId, count] : Items)
        if (heldId == itemId) return count;
    return 0;
}
