#pragma once
// The inventory's test scene with the crafting interface built on it as the game builds it
// (content::BuildCraftingUi), a few recipes of its own and the panel open on the first tab.
#include <string>

#include "content/crafting/CraftingUi.h"
#include "crafting/CraftingLinks.h"
#include "crafting/ItemPreviewController.h"
#include "crafting/ResourceNeedController.h"
#include "crafting/UI_CraftInfo.h"
#include "crafting/UI_CraftItemUI.h"
#include "crafting/UI_CraftItemsHolder.h"
#include "crafting/UI_Crafting.h"
#include "crafting/UI_CraftingTab.h"
#include "crafting/showcraftbutton.h"
#include "tests/items/InventoryFixture.h"

namespace crafting_test {

class CraftingFixture : public items_test::InventoryFixture {
public:
    // Recipes: plank 20 (wood 3, rope 1; Resources, 10 s), spike 21 (wood 3, axe 1; Tools, 5 s),
    // knot 22 (no ingredients; Resources, 2.5 s), hut 23 (wood 1; Building, shown once the
    // blueprint 9 is used), cooked 24 (fish 1; the Fireplace station, 5 s).
    static constexpr int kPlank = 20, kSpike = 21, kKnot = 22, kHut = 23, kCooked = 24;

    explicit CraftingFixture(int slots = 10);
    ~CraftingFixture();

    UI_Crafting* crafting = nullptr;
    ItemPreviewController* preview = nullptr;
    showcraftbutton* opener = nullptr;
    engine::GameObject* craftPanel = nullptr;

    UI_CraftItemsHolder* Group(const std::string& name) const { return crafting->FindGroup(name); }
    UI_CraftInfo* Info(const std::string& group) const { return Group(group)->Info.get(); }
    // The entry of recipe `id` in its group.
    UI_CraftItemUI* Entry(int id) const;
    // Clicks the recipe's entry (its tab shown first) and lets a frame pass.
    void Select(int id);
    void Press();   // the multi button, then a frame
    std::string Label() const { return preview->Label(); }
    bool CanPress() const { return preview->multiButton.get()->interactable; }
    std::string RowText(int row) const;
    engine::Vector4 RowColour(int row) const;
    void Fill();   // every slot holds something (stone)
};

}  // namespace crafting_test
