/*
 * Turns a recipe's ingredient list into rows of icon and count. The controller collects its row
 * children in Awake unless rows were already assigned, and each Setup blanks them before filling
 * from the front. Held counts are read from the inventory during Setup, so a row keeps its numbers
 * until Setup runs again.
 */
#include "crafting/ResourceNeedController.h"

#include "engine/core/Find.h"
#include "items/UI_Inventory.h"

using namespace engine;

Text* UI_ResourceNeeded::CountText() const {
    if (Text* t = resourceCount.get()) return t;
    Transform* second = transform()->GetChild(1);
    return second ? second->gameObject()->GetComponent<Text>() : nullptr;
}

void UI_ResourceNeeded::Setup(const std::string& image, int need, int available) {
    if (Image* i = resourceImage.get()) i->sprite = image;
    if (Text* t = CountText()) {
        // Holding 2 of 5 gives "2/5" in kMissing; holding exactly 5 gives kEnough.
        t->text = std::to_string(available) + "/" + std::to_string(need);
        t->color = available < need ? kMissing : kEnough;
    }
}

void UI_ResourceNeeded::Clear() {
    if (Image* i = resourceImage.get()) i->sprite = transparent;
    if (Text* t = CountText()) {
        t->text = "0";
        t->color = kEnough;
    }
}

void ResourceNeedController::Awake() {
    if (!inv.get()) inv = FindObjectOfType<UI_Inventory>(true);
    if (!needs.empty()) return;
    for (int i = 0; i < transform()->childCount(); ++i)
        if (auto* row = transform()->GetChild(i)->gameObject()->GetComponent<UI_ResourceNeeded>()) needs.emplace_back(row);
}

void ResourceNeedController::Setup(const std::vector<std::pair<Ref<UI_Item>, int>>& required) {
    current = 0;
    for (const Ref<UI_ResourceNeeded>& row : needs)
        if (UI_ResourceNeeded* r = row.get()) r->Clear();
    UI_Inventory* inventory = inv.get();
    for (const auto& [ingredient, amount] : required) {
        if (current >= RowCount()) break;
        UI_Item* item = ingredient.get();
        UI_ResourceNeeded* row = needs[static_cast<size_t>(current)].get();
        if (item && row) row->Setup(item->itemPreview, amount, inventory ? inventory->CountItem(item->itemID) : 0);
        // Advances even when the ingredient or the row is gone, so row i still matches ingredient
        // i and a skipped row stays cleared.
        ++current;
    }
}
