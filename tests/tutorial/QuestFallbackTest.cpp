// The prerequisites of a quest's begin: a missing item sets the chain back to the quest that
// makes it, and the lowered number is saved.
#include <gtest/gtest.h>

#include <vector>

#include "items/UI_Item.h"
#include "tests/tutorial/TutorialFixture.h"

using tutorial_test::TutorialFixture;

namespace {

struct FallbackCase {
    int quest;
    std::vector<int> inventory;   // item ids held
    std::vector<int> onPlot;      // item ids placed on the raft
    int runs;                     // the quest that runs afterwards
};

// Items 11, 12, 13, 14, 46 and 48 are plain fillers of the test catalogue.
const FallbackCase kCases[] = {
    {5, {}, {}, 4},
    {5, {40}, {}, 5},
    {3, {14}, {}, 2},        // no food: the water is not looked for
    {3, {11}, {}, 2},        // food but no water
    {3, {11, 14}, {}, 3},
    {6, {}, {}, 4},
    {6, {40}, {}, 6},
    {8, {}, {}, 7},
    {8, {46}, {}, 8},
    {10, {}, {}, 9},
    {10, {12}, {}, 10},
    {11, {12}, {}, 9},       // in the inventory is not on the raft
    {11, {}, {12}, 11},
    {15, {}, {}, 14},
    {15, {}, {13}, 15},
    {25, {48}, {}, 24},      // the first trip needs the boat built, not carried
    {25, {}, {48}, 25},
    {4, {}, {}, 4},          // no prerequisite
};

}  // namespace

TEST(QuestFallback, AMissingItemStartsTheQuestThatMakesItAndSavesItsNumber) {
    for (const FallbackCase& c : kCases) {
        TutorialFixture f(c.quest);
        for (size_t i = 0; i < c.inventory.size(); ++i) f.Put(static_cast<int>(i), c.inventory[i], 1);
        engine::GameObject* plot = f.Create("Plot");
        for (int id : c.onPlot) f.Create("Placed", plot->transform())->AddComponent<UI_Item>()->itemID = id;
        f.Start();
        f.StepSeconds(3.1);
        EXPECT_EQ(TutorialFixture::Stored(), c.runs) << "quest " << c.quest;
        if (c.runs == c.quest) {
            EXPECT_EQ(f.Task(c.quest)->begins, 1) << "quest " << c.quest;
            continue;
        }
        // The fallback quest is scheduled with its own first line three seconds on.
        EXPECT_EQ(f.Task(c.quest)->begins, 0) << "quest " << c.quest;
        EXPECT_EQ(f.controller->CurrentQuestComponent(), f.Quest(c.runs)) << "quest " << c.quest;
        f.StepSeconds(3.1);
        EXPECT_EQ(f.lines.back(), "line 0 of " + std::to_string(c.runs)) << "quest " << c.quest;
    }
}

TEST(QuestFallback, TheInventoryTestSelectsTheSlotWhereTheItemWasFound) {
    TutorialFixture f(5);
    f.Put(3, items_test::InventoryFixture::kSpear, 1);
    f.Start();
    f.StepSeconds(3.1);
    EXPECT_EQ(UI_Inventory::selectedSlot, 3);
}
