// The panel activity: the inventory's key opens the panel through it, and while a quest runs the
// first opening of the inventory selects the water (quest 3) or reports quest 5.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "items/ItemLinks.h"
#include "items/UI_ItemsBunch.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/PanelActivity.h"

using items_test::InventoryFixture;
using tutorial_test::TutorialFixture;

namespace {
// Sends the inventory's opening through a PanelActivity and checks what the first opening does for
// the running quest, then which recipe a quest selects and how the quest bottle adds to the saved
// note count. The activity is built on an inactive object and gets its inventory and panel before
// it is activated, so it starts with both in place. Quests begin about three seconds after Start,
// which is why the tests step 3.1 seconds before they open anything.
PanelActivity* AddPanels(TutorialFixture& f) {
    engine::GameObject* go = f.Create("PanelActivity");
    go->SetActive(false);
    f.panel->SetActive(false);
    auto* panels = go->AddComponent<PanelActivity>();
    panels->inventory = f.inventory;
    panels->inventoryPanel = f.inventory->inventory;
    go->SetActive(true);
    return panels;
}
// Each press gets a frame down and a frame up, so the next call counts as a new press and toggles
// the panel again.
void PressI(TutorialFixture& f) {
    engine::InputFeed::KeyDown(engine::KeyCode::I);
    f.StepFrames(1);
    engine::InputFeed::KeyUp(engine::KeyCode::I);
    f.StepFrames(1);
}
}  // namespace

TEST(PanelActivity, TheInventoryKeyOpensThePanelThroughItAsBefore) {
    TutorialFixture f(26);
    AddPanels(f);
    f.Start();
    f.StepFrames(1);
    ASSERT_TRUE(ItemLinks::showInventory);
    PressI(f);
    EXPECT_TRUE(f.panel->activeSelf());
    EXPECT_TRUE(UI_Inventory::isOpen);
    PressI(f);
    EXPECT_FALSE(f.panel->activeSelf());
}

TEST(PanelActivity, OpeningTheInventoryInQuestFiveReportsItOncePerQuestStart) {
    TutorialFixture f(5);
    f.Put(0, InventoryFixture::kSpear, 1);
    PanelActivity* panels = AddPanels(f);
    f.Start();
    f.StepSeconds(3.1);
    ASSERT_TRUE(panels->isFirstOnInventory);
    // Three presses open, close and reopen the panel; the second opening must not add another
    // task.
    PressI(f);
    PressI(f);
    PressI(f);
    f.StepSeconds(0.3);
    EXPECT_EQ(f.Task(5)->passTasks, 1);
    EXPECT_FALSE(panels->isFirstOnInventory);
}

TEST(PanelActivity, OpeningTheInventoryInQuestThreeSelectsTheWater) {
    TutorialFixture f(3);
    f.Put(0, 11, 1);
    f.Put(4, 14, 1);
    PanelActivity* panels = AddPanels(f);
    f.Start();
    f.StepSeconds(3.1);
    // Clears the selection left by the begin, so slot 4 below can come only from ShowInventory.
    UI_Inventory::selectedSlot = -1;
    panels->ShowInventory();
    EXPECT_EQ(UI_Inventory::selectedSlot, 4);
    EXPECT_FALSE(panels->isFirstOnInventory);
    f.StepSeconds(0.3);
    EXPECT_EQ(f.Task(3)->passTasks, 0);
}

TEST(PanelActivity, TheRecipeAQuestSelectsFollowsItsNumber) {
    // Each pair is a quest number and the recipe expected for it; -1 means the quest selects none.
    const int cases[][2] = {{4, 40}, {7, 46}, {9, 12}, {14, 13}, {20, 42}, {24, 48}, {5, -1}, {25, -1}};
    for (const auto& c : cases) EXPECT_EQ(PanelActivity::CraftRecipeFor(c[0]), c[1]) << c[0];
}

// Mended: a bottle hooked with all 16 notes found raised the count past the notes there are.
TEST(DiaryNotes, TheQuestBottleCountsANoteOnlyWhileNotesAreLeftToFind) {
    // The saved count goes from 3 to 4 and from 15 to 16, and stays at 16 once it is there.
    for (int found : {3, 15, 16}) {
        InventoryFixture f;
        PlayerStats stats = FileManager::GetPlayerStatsFromFile();
        stats.note = found;
        FileManager::SavePlayerStats(stats);
        engine::GameObject* bottle = f.Create("Bottle");
        bottle->SetActive(false);
        auto* bunch = bottle->AddComponent<UI_ItemsBunch>();
        bunch->id = 98;
        bunch->bunches = {ItemBunch(1, 1, 1)};
        bottle->SetActive(true);
        f.inventory->PickupBunch(bottle);
        EXPECT_EQ(FileManager::GetPlayerStatsFromFile().note, std::min(found + 1, 16)) << found;
    }
}
