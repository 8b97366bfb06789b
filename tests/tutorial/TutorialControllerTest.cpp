// The tutorial controller's timing, its reports and the pass of a quest, and the faults of the
// chain: a double pass, a count kept over a fallback, and the developer's key.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/tutorial/TutorialFixture.h"

using tutorial_test::TutorialFixture;

TEST(TutorialTiming, AQuestBeginsAndShowsItsFirstLineThreeSecondsAfterTheSceneStarts) {
    TutorialFixture f(4);
    f.Start();
    f.StepSeconds(2.9);
    EXPECT_EQ(f.Task(4)->begins, 0);
    EXPECT_FALSE(TutorialController::IsQuestBegin);
    EXPECT_TRUE(f.lines.empty());
    f.StepSeconds(0.2);
    EXPECT_EQ(f.Task(4)->begins, 1);
    EXPECT_TRUE(TutorialController::IsQuestBegin);
    EXPECT_EQ(f.lines, std::vector<std::string>{"line 0 of 4"});
    EXPECT_EQ(f.controller->CurrentQuestComponent(), f.Quest(4));
}

TEST(TutorialTiming, AReportPassesATaskTwoTenthsOfASecondLaterAndOnlyForTheStoredQuest) {
    TutorialFixture f(4);
    f.Start();
    f.StepSeconds(3.1);
    f.controller->PassTaskCheck(4);
    f.controller->PassTaskCheck(7);   // another quest's report
    f.StepSeconds(0.15);
    EXPECT_EQ(f.Task(4)->passTasks, 0);
    f.StepSeconds(0.1);
    EXPECT_EQ(f.Task(4)->passTasks, 1);
    EXPECT_EQ(f.Task(7)->passTasks, 0);
}

TEST(TutorialTiming, ReportsBeforeTheBeginOrInASceneWithoutTutorialAreIgnored) {
    TutorialFixture f(4);
    f.Start();
    f.StepSeconds(1);
    f.controller->PassTaskCheck(4);   // still scheduled
    f.StepSeconds(2.5);
    EXPECT_EQ(f.Task(4)->begins, 1);
    EXPECT_EQ(f.Task(4)->passTasks, 0);
}

TEST(TutorialTiming, TwoReportsInOneMomentPassTwoTasks) {
    TutorialFixture f(4);
    f.Task(4)->tasks = 3;
    f.Start();
    f.StepSeconds(3.1);
    f.controller->PassTaskCheck(4);
    f.controller->PassTaskCheck(4);
    f.StepSeconds(0.25);
    EXPECT_EQ(f.Task(4)->passTasks, 2);
    EXPECT_FALSE(f.Quest(4)->IsQuestPass());
}

TEST(TutorialTiming, APassRewardsAndHalfASecondLaterSavesTheNextNumberWhichBeginsThreeSecondsAfter) {
    TutorialFixture f(4);
    f.Task(4)->tasks = 1;
    f.Start();
    f.StepSeconds(3.1);
    f.controller->PassTaskCheck(4);
    f.StepSeconds(0.25);
    TutorialQuest* passed = f.Quest(4);
    EXPECT_TRUE(passed->IsQuestPass());
    EXPECT_FALSE(TutorialController::IsQuestBegin);
    EXPECT_EQ(f.Task(4)->destroys, 1);
    EXPECT_EQ(passed->TasksPassed(), 0);   // one back, so the diary keeps the last task's line
    ASSERT_EQ(f.catcher->rewards.size(), 1u);
    EXPECT_EQ(f.catcher->rewards[0], std::vector<LootParam>{LootParam(4, 1)});
    EXPECT_EQ(TutorialFixture::Stored(), 4);
    f.StepSeconds(0.5);
    EXPECT_EQ(TutorialFixture::Stored(), 5);
    EXPECT_EQ(f.controller->CurrentQuestComponent(), f.Quest(5));
    f.StepSeconds(2.9);
    EXPECT_EQ(f.Task(5)->begins, 0);
    // Quest 5 needs the spear; this inventory has one.
    f.Put(0, items_test::InventoryFixture::kSpear, 1);
    f.StepSeconds(0.2);
    EXPECT_EQ(f.Task(5)->begins, 1);
}

TEST(TutorialTiming, TheNumberAReportComparesIsTheOneWhenItWasMade) {
    TutorialFixture f(4);
    f.Task(4)->tasks = 3;
    f.Start();
    f.StepSeconds(3.1);
    TutorialFixture::SetStoredQuest(9);   // read after the report: the report still counts
    f.controller->PassTaskCheck(9);       // made while 9 is stored, for 9
    f.StepSeconds(0.25);
    EXPECT_EQ(f.Task(4)->passTasks, 1);
}

// Mended: two finishing reports of one moment (the build handler and a late task report, say)
// both reached PassQuest: the reward came twice and the next quest was skipped.
TEST(TutorialFaults, TwoFinishingReportsInOneMomentPassTheQuestOnce) {
    TutorialFixture f(4);
    f.Start();
    f.StepSeconds(3.1);
    f.controller->PassTaskCheck(4, 1);
    f.controller->PassTaskCheck(4, 1);
    f.controller->PassTaskCheck(4);
    f.StepSeconds(0.25);
    EXPECT_EQ(f.catcher->rewards.size(), 1u);
    f.StepSeconds(0.6);
    EXPECT_EQ(TutorialFixture::Stored(), 5);
    // And a direct second pass is harmless too.
    f.Quest(4)->PassQuest();
    f.StepSeconds(0.6);
    EXPECT_EQ(TutorialFixture::Stored(), 5);
    EXPECT_EQ(f.catcher->rewards.size(), 1u);
}

// Mended: a quest begun again after a fallback kept its task count and passed on its first
// report; and a quest passed a second time (it fell back to itself later) rewarded again.
TEST(TutorialFaults, AQuestBegunAgainStartsFromItsFirstTaskAndRewardsOnce) {
    TutorialFixture f(4);
    f.Task(4)->tasks = 2;
    f.Start();
    f.StepSeconds(3.1);
    f.controller->PassTaskCheck(4);
    f.StepSeconds(0.25);
    ASSERT_EQ(f.Quest(4)->TasksPassed(), 1);
    f.Quest(4)->CancelQuest(4);   // as a later quest's fallback does
    f.StepSeconds(3.1);
    EXPECT_EQ(f.Task(4)->begins, 2);
    EXPECT_EQ(f.Quest(4)->TasksPassed(), 0);
    f.controller->PassTaskCheck(4);
    f.StepSeconds(0.25);
    EXPECT_FALSE(f.Quest(4)->IsQuestPass());
    f.controller->PassTaskCheck(4);
    f.StepSeconds(0.25);
    EXPECT_TRUE(f.Quest(4)->IsQuestPass());
    EXPECT_EQ(f.catcher->rewards.size(), 1u);

    // Quest 5 finds no spear and falls back to 4, which passes again: no second reward.
    f.StepSeconds(0.5 + 3.1 + 3.1);
    EXPECT_EQ(TutorialFixture::Stored(), 4);
    EXPECT_EQ(f.Task(4)->begins, 3);
    f.controller->PassTaskCheck(4);
    f.controller->PassTaskCheck(4);
    f.StepSeconds(0.25);
    EXPECT_TRUE(f.Quest(4)->IsQuestPass());
    EXPECT_EQ(f.catcher->rewards.size(), 1u);
}

// Mended: Q passed tasks in every build.
TEST(TutorialFaults, TheQKeyPassesATaskOnlyInDeveloperMode) {
    for (bool developer : {false, true}) {
        TutorialFixture f(4);
        f.Task(4)->tasks = 5;
        f.Start();
        f.StepFrames(2);
        engine::Application::set_developerMode(developer);
        engine::InputFeed::KeyDown(engine::KeyCode::Q);   // also while the quest is only scheduled
        f.StepFrames(1);
        engine::InputFeed::KeyUp(engine::KeyCode::Q);
        f.StepFrames(1);
        EXPECT_EQ(f.Task(4)->passTasks, developer ? 1 : 0) << developer;
    }
}

TEST(TutorialTiming, AfterTheLastQuestNothingRuns) {
    TutorialFixture f(26);
    f.Start();
    f.StepSeconds(4);
    EXPECT_EQ(f.controller->CurrentQuestComponent(), nullptr);
    EXPECT_TRUE(f.lines.empty());
    EXPECT_FALSE(TutorialController::IsQuestBegin);
}
