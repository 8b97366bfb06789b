// The timed queue of one crafting tab under the stepped clock: one-second steps per entry, the
// Default and Parallel orders and limits, boosts, the completion order, the in-progress flag
// and the boost table.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crafting/CraftBoostConfig.h"
#include "crafting/CraftingQueue.h"
#include "crafting/UI_CraftInfo.h"
#include "crafting/UI_CraftItemUI.h"
#include "engine/Engine.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/ItemLinks.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Counts the "CRAFT_INPROGRESS" posts and what they carried.
class ProgressListener : public Component {
public:
    std::vector<bool> posts;
    // The subscription is made in Start, so a frame must run after the component is added and
    // before the first queue starts, or the opening post would be missed. SetUp steps that frame.
    void Start() override { Subscribe(this, GameEvents::CRAFT_INPROGRESS, &ProgressListener::OnProgress); }
    // any_cast throws if a post carries anything but a bool, so a changed payload type fails the
    // test instead of being recorded wrongly.
    void OnProgress(Component*, const std::any& value) { posts.push_back(std::any_cast<bool>(value)); }
};

// Puts one tab, one listener and a holder for queues into a stepped scene. delivered and
// deliveredAt grow together, so the same index in both describes one delivery; now is the test's
// own count of seconds and is not read from the engine.
struct QueueScene : ::testing::Test {
    testing_support::SceneFixture scene;
    GameObject* holder = nullptr;
    GameObject* templates = nullptr;
    UI_CraftInfo* tab = nullptr;
    ProgressListener* listener = nullptr;
    std::vector<int> delivered;
    std::vector<double> deliveredAt;
    double now = 0;

    void SetUp() override {
        // The links outlive a single test and may hold lambdas over a test's locals, so they are
        // cleared before each test as well as after it.
        ItemLinks::Clear();
        holder = scene.Create("Tidewell");
        tab = scene.Create("Tab")->AddComponent<UI_CraftInfo>();
        listener = scene.Create("Listener")->AddComponent<ProgressListener>();
        templates = scene.Create("Templates");
        templates->SetActive(false);
        scene.StepFrames(1);
    }
    void TearDown() override { ItemLinks::Clear(); }

    UI_Item* Item(int id, float time) {
        auto* item = GameObject::Create("item" + std::to_string(id), templates->transform())->AddComponent<UI_Item>();
        item->itemID = id;
        item->craftingTime = time;
        return item;
    }
    CraftingQueue* Queue(QueueType type, int limit) {
        auto* queue = holder->AddComponent<CraftingQueue>();
        // The callback stores now at the moment of delivery, so times are right only if the test
        // steps through Seconds or sets now itself.
        queue->Setup(limit, [this](int id, CraftingQueue*) {
            delivered.push_back(id);
            deliveredAt.push_back(now);
        }, type);
        return queue;
    }
    // Steps whole seconds; a delivery is noted with the second its step ends at.
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) {
            // now goes up before the step, so a delivery anywhere inside it, its very end
            // included, gets the second the step ends at: an item due after two seconds is noted
            // as 2.
            now += 1;
            scene.StepSeconds(1);
        }
    }
};

// The limit of 3 counts the entry being crafted as well as those waiting, so the fourth AddItem
// returns false. Eight seconds cover the 2 + 3 + 1 the entries need, with two to spare in which
// nothing more may arrive.
TEST_F(QueueScene, DefaultQueueCraftsInOrderEachStartingWhenThePreviousIsDeliveredAndRefusesAFourth) {
    CraftingQueue* queue = Queue(QueueType::Default, 3);
    UI_Item* a = Item(1, 2);
    UI_Item* b = Item(2, 3);
    UI_Item* c = Item(3, 1);
    EXPECT_TRUE(queue->AddItem(tab, a));
    EXPECT_TRUE(queue->AddItem(tab, b));
    EXPECT_TRUE(queue->AddItem(tab, c));
    EXPECT_TRUE(queue->IsFull());
    EXPECT_FALSE(queue->AddItem(tab, Item(4, 1)));
    EXPECT_EQ(queue->CraftingCount(), 1) << "a Default queue crafts one entry at a time";
    Seconds(8);
    EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3}));
    // A at 2 s, B three steps after it, C one step after B.
    EXPECT_EQ(deliveredAt, (std::vector<double>{2, 5, 6}));
    EXPECT_TRUE(queue->queueList.empty());
    EXPECT_FALSE(queue->IsFull());
}

// Each entry keeps its own clock: three seconds from 0 end at 3, three seconds from 1 end at 4. In
// a Default queue the second would begin at 3 and end at 6.
TEST_F(QueueScene, ParallelItemsAddedOneSecondApartFinishOneSecondApart) {
    CraftingQueue* queue = Queue(QueueType::Parallel, 2);
    queue->AddItem(tab, Item(1, 3));
    Seconds(1);
    queue->AddItem(tab, Item(2, 3));
    EXPECT_EQ(queue->CraftingCount(), 2);
    Seconds(4);
    EXPECT_EQ(delivered, (std::vector<int>{1, 2}));
    EXPECT_EQ(deliveredAt, (std::vector<double>{3, 4}));
}

TEST_F(QueueScene, ParallelQueueStaysInProgressWhileAnyEntryIsStillCrafting) {
    CraftingQueue* queue = Queue(QueueType::Parallel, 2);
    queue->AddItem(tab, Item(1, 2));
    queue->AddItem(tab, Item(2, 5));
    // At three seconds the two-second entry is delivered and the five-second one still runs. The
    // flag belongs to the queue and not to an entry, so neither the second start nor the first
    // completion may post; the whole run gives one true and one false.
    Seconds(3);
    ASSERT_EQ(delivered, (std::vector<int>{1}));
    EXPECT_TRUE(queue->isInProgress) << "the second entry is still being crafted";
    Seconds(3);
    EXPECT_FALSE(queue->isInProgress);
    EXPECT_EQ(listener->posts, (std::vector<bool>{true, false}));
}

// Time is counted in whole steps, so 2.5 seconds take three of them, while the text cuts the
// fraction off and starts at "00:02".
TEST_F(QueueScene, StepsAreWholeSecondsAndTheFirstTextIsTheFullTime) {
    struct Case {
        float time;
        int steps;
    };
    for (Case c : {Case{10, 10}, Case{2.5f, 3}, Case{1, 1}}) {
        delivered.clear();
        deliveredAt.clear();
        now = 0;
        CraftingQueue* queue = Queue(QueueType::Default, 1);
        queue->AddItem(tab, Item(7, c.time));
        EXPECT_EQ(tab->ProgressText(), CraftingQueue::FormatTime(c.time)) << c.time;
        // One step more than needed, so that a second delivery of the same entry would show up in
        // the size check.
        Seconds(c.steps + 1);
        ASSERT_EQ(deliveredAt.size(), 1u) << c.time;
        EXPECT_EQ(deliveredAt[0], c.steps) << c.time;
        // The cases share one holder, so the old queue is destroyed and a frame stepped before the
        // next case adds its own.
        Destroy(queue);
        scene.StepFrames(1);
    }
}

TEST_F(QueueScene, CompletionPassesTheTaskRemovesDeliversShowsZeroMarksDoneClearsTheFlagThenStartsTheNext) {
    std::vector<std::string> order;
    ItemLinks::passTaskCheck = [&](int task) { order.push_back("task " + std::to_string(task)); };
    auto* queue = holder->AddComponent<CraftingQueue>();
    // Set up by hand because the callback has to look at the queue and the tab in the middle of a
    // completion. What it writes down fixes the order: the entry is already off the list (one
    // left), but the text is not yet zero and the flag is still up.
    queue->Setup(2, [&](int id, CraftingQueue* q) {
        order.push_back("deliver " + std::to_string(id) + " left " + std::to_string(q->queueList.size()) + " text " +
                        tab->ProgressText() + " in progress " + std::to_string(q->isInProgress));
    }, QueueType::Default);
    queue->AddItem(tab, Item(11, 1));   // cooked fish: task 11
    queue->AddItem(tab, Item(5, 2));    // no task
    // Half a second past the first delivery: the second entry has started but, needing two
    // seconds, cannot have finished, so exactly two records are expected.
    scene.StepSeconds(1.5);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "task 11");
    EXPECT_EQ(order[1], "deliver 11 left 1 text 00:01 in progress 1");
    // The next entry started at once and shows its full time; Done was set before it started.
    EXPECT_EQ(tab->ProgressText(), "00:02");
    EXPECT_EQ(queue->CraftingCount(), 1);
    EXPECT_TRUE(queue->isInProgress);
    // The flag drops between two entries and rises again when the next one starts, so a listener
    // sees true, false, true even though the queue never ran empty.
    EXPECT_EQ(listener->posts, (std::vector<bool>{true, false, true}));
    scene.StepSeconds(2);
    // With no further entry to start, Done and "00:00" stay in place, where the first completion
    // had them overwritten at once.
    EXPECT_EQ(tab->State, CraftInfoState::Done);
    EXPECT_EQ(tab->ProgressText(), "00:00");
}

TEST_F(QueueScene, TutorialTasksFollowTheCraftedItem) {
    struct Case {
        int item, task;
    };
    // Item and task numbers are separate series that happen to agree for 11; item 12, for one,
    // gives task 9. An item without a task gives -1.
    for (Case c : {Case{11, 11}, Case{12, 9}, Case{14, 15}, Case{21, 16}, Case{40, 4}, Case{42, 20}, Case{48, 24}, Case{3, -1}})
        EXPECT_EQ(CraftingQueue::TutorialTaskFor(c.item), c.task) << c.item;
}

TEST_F(QueueScene, ABoostShowsTheNewTimeAtOnceAndTheItemCompletesAtTheStepItIsDue) {
    CraftingQueue* queue = Queue(QueueType::Default, 1);
    UI_Item* item = Item(1, 10);
    queue->AddItem(tab, item);
    scene.StepSeconds(2.5);   // three steps: elapsed 3
    now = 2;
    EXPECT_FLOAT_EQ(queue->GetCraftingTime(item), 3);
    // Elapsed 3 plus 4 makes 7 of 10, so three seconds remain and AddBoost returns false. It
    // returns true when the boost covers all that was left, as the next test shows.
    EXPECT_FALSE(queue->AddBoost(item, 4));
    EXPECT_EQ(tab->ProgressText(), "00:03");
    EXPECT_EQ(tab->State, CraftInfoState::Update);
    scene.StepSeconds(0.5);
    // The half seconds above bypass Seconds, so now is set by hand to the real total of 3. The
    // item is then due at 10 - 4 = 6: nothing by second 5, the delivery in the one after.
    now = 3;
    Seconds(2);
    EXPECT_TRUE(delivered.empty());
    Seconds(1);
    EXPECT_EQ(deliveredAt, (std::vector<double>{6}));
}

TEST_F(QueueScene, ABoostLargerThanWhatRemainsCompletesAtTheNextStep) {
    CraftingQueue* queue = Queue(QueueType::Default, 1);
    UI_Item* item = Item(1, 10);
    queue->AddItem(tab, item);
    scene.StepSeconds(0.5);
    // One step has passed, so nine seconds remain and the boost of 100 counts as 9. Uncut, the
    // elapsed time would read 101 instead of the full 10.
    EXPECT_TRUE(queue->AddBoost(item, 100));
    EXPECT_FLOAT_EQ(queue->GetCraftingTime(item), 10) << "the boost is cut to what remained";
    EXPECT_EQ(tab->ProgressText(), "00:00");
    EXPECT_TRUE(delivered.empty()) << "completion waits for the routine's next step";
    Seconds(1);
    EXPECT_EQ(delivered, (std::vector<int>{1}));
}

TEST_F(QueueScene, SettingTheFlagToItsValuePostsNothing) {
    CraftingQueue* queue = Queue(QueueType::Default, 1);
    queue->AddItem(tab, Item(1, 3));
    // The flag is up from the start of the craft; the steps in between must not post it again,
    // since listeners would take each post for a change.
    Seconds(1);
    EXPECT_EQ(listener->posts, (std::vector<bool>{true}));
    Seconds(3);
    EXPECT_EQ(listener->posts, (std::vector<bool>{true, false}));
}

TEST(CraftTimeText, ShowsMinutesAndSecondsTruncated) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 3725 seconds are 62 minutes and 5 seconds: whole hours are dropped and "02:05" is left.
    // Fractions are cut and not rounded, so 59.9 does not become a minute.
    for (Case c : {Case{3725, "02:05"}, Case{59, "00:59"}, Case{59.9f, "00:59"}, Case{0, "00:00"}, Case{600, "10:00"}})
        EXPECT_EQ(CraftingQueue::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(CraftBoostTable, GivesTheBoostOfTheFirstRowAboveTheElapsedTime) {
    CraftBoostConfig config;
    // A row is an upper limit on the elapsed time and the boost it gives. The limit itself is
    // outside its row, so 60 already takes the second row's boost, and from 300 on there is no row
    // left and the boost is 0.
    config.addBoosts = {{60, 10}, {300, 60}};
    struct Case {
        float elapsed, boost;
    };
    for (Case c : {Case{0, 10}, Case{59, 10}, Case{60, 60}, Case{299, 60}, Case{300, 0}})
        EXPECT_FLOAT_EQ(config.GetTimeBoost(c.elapsed), c.boost) << c.elapsed;
}

TEST(CraftBoostTable, RefusesRowsOutOfOrder) {
    std::string problem;
    CraftBoostConfig ordered;
    ordered.addBoosts = {{60, 10}, {300, 60}};
    EXPECT_TRUE(ordered.Check(problem)) << problem;
    // Three ways to break the table: limits that fall, a limit repeated (the second row of 60
    // could never be reached, as the first match wins) and a negative one.
    for (std::vector<AddBoost> rows : {std::vector<AddBoost>{{300, 60}, {60, 10}}, std::vector<AddBoost>{{60, 10}, {60, 20}},
                                       std::vector<AddBoost>{{-1, 10}}}) {
        CraftBoostConfig config;
        config.addBoosts = rows;
        problem.clear();
        EXPECT_FALSE(config.Check(problem));
        EXPECT_NE(problem.find("boost row"), std::string::npos) << problem;
    }
}

}  // namespace
