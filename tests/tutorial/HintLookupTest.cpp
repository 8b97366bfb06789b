// Where the quests put their hints: the inventory and hotbar slots of an item, the raft's
// placed objects and the crafting panel's recipes.
#include <gtest/gtest.h>

#include "crafting/ItemPreviewController.h"
#include "crafting/UI_CraftItemUI.h"
#include "crafting/UI_CraftItemsHolder.h"
#include "items/UI_Item.h"
#include "tests/tutorial/TutorialFixture.h"

using items_test::InventoryFixture;
using tutorial_test::TutorialFixture;

// Builds small scenes through the fixture and asks the tutorial controller where a quest's hint
// belongs. The inventory lookups share the static selectedSlot, which a successful
// GetInventorySlot also changes, so the tests check the returned transform and the selection
// together. The other lookups follow links or children: from an item's slot to its hotbar button,
// from the plot to its placed items, and from a crafting panel to its recipe entries.
TEST(HintLookup, AnItemsInventorySlotIsTheFirstHoldingItAndIsSelected) {
    TutorialFixture f(4);
    f.Put(2, InventoryFixture::kSpear, 1);
    f.Put(5, InventoryFixture::kSpear, 1);
    f.StepFrames(1);
    EXPECT_EQ(f.controller->GetInventorySlot(InventoryFixture::kSpear), f.Slot(2)->transform());
    EXPECT_EQ(UI_Inventory::selectedSlot, 2);
    EXPECT_TRUE(f.controller->ExistingItemIninventory(InventoryFixture::kSpear));
    EXPECT_EQ(f.controller->SlotOf(InventoryFixture::kSpear), 2);
}

TEST(HintLookup, AnItemNotHeldFallsBackToSlotZeroWithoutSelectingIt) {
    TutorialFixture f(4);
    f.StepFrames(1);
    // The selection is set to -1 first, so a fallback that selected slot 0 would show up. The
    // returned transform alone does not tell "held in slot 0" from "not held"; SlotOf does, with
    // -1.
    UI_Inventory::selectedSlot = -1;
    EXPECT_EQ(f.controller->GetInventorySlot(InventoryFixture::kSpear), f.Slot(0)->transform());
    EXPECT_EQ(UI_Inventory::selectedSlot, -1);
    EXPECT_FALSE(f.controller->ExistingItemIninventory(InventoryFixture::kSpear));
    EXPECT_EQ(f.controller->SlotOf(InventoryFixture::kSpear), -1);
}

TEST(HintLookup, TheHotbarSlotIsTheOneLinkedToTheItemsSlot) {
    TutorialFixture f(2);
    f.Put(4, InventoryFixture::kHook, 1);
    f.StepFrames(1);
    f.controller->FromInventoryToHotBar(InventoryFixture::kHook, 0);
    f.StepFrames(1);
    ASSERT_NE(f.Slot(4)->hotSlot.get(), nullptr);
    EXPECT_EQ(f.controller->GetHotBarSlot(InventoryFixture::kHook), f.Slot(4)->hotSlot->transform());
    EXPECT_EQ(f.controller->GetHotBarSlot(InventoryFixture::kHook), f.Button(0)->transform());
}

TEST(HintLookup, OnlyDirectChildrenOfThePlotCountAsPlacedOnTheRaft) {
    TutorialFixture f(4);
    EXPECT_FALSE(f.controller->ExistingItemOnPlot(12));   // no raft at all
    engine::GameObject* plot = f.Create("Plot");
    engine::GameObject* block = f.Create("Block", plot->transform());
    // The item sits two levels below the plot, so a search through all descendants would wrongly
    // find it here.
    f.Create("Deep", block->transform())->AddComponent<UI_Item>()->itemID = 12;
    EXPECT_FALSE(f.controller->ExistingItemOnPlot(12));
    block->AddComponent<UI_Item>()->itemID = 12;
    EXPECT_TRUE(f.controller->ExistingItemOnPlot(12));
}

TEST(HintLookup, ARecipeEntryIsFoundByItsItemElseTheFirstEntry) {
    TutorialFixture f(4);
    engine::GameObject* panel = f.Create("Fireplace(Clone)");
    engine::Transform* first = f.Create("Entry", panel->transform())->transform();
    engine::GameObject* fish = f.Create("Entry", panel->transform());
    // The first entry has no UI_CraftItemUI, so the search has to step over it to reach id 11.
    fish->AddComponent<UI_CraftItemUI>()->id = 11;
    EXPECT_EQ(f.controller->GetCraftFoodSlot(11, "Fireplace(Clone)"), fish->transform());
    EXPECT_EQ(f.controller->GetCraftFoodSlot(14, "Fireplace(Clone)"), first);
    // A missing panel gives null, unlike a missing recipe, which gives the first entry.
    EXPECT_EQ(f.controller->GetCraftFoodSlot(11, "Raincoast(Clone)"), nullptr);
    f.controller->craftParent = panel->transform();
    EXPECT_EQ(f.controller->GetCraftSlot(14), first);
}
