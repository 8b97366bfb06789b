// What the loot controller makes of loot: a picked-up bundle is announced line by line, a quest
// reward is stored and then announced as stored, what does not fit waits in a bundle within
// reach, and requests that find no panel are skipped with a log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/log/Log.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_ItemsBunch.h"
#include "notifications/INotification.h"
#include "notifications/LootController.h"
#include "notifications/LootNotification.h"
#include "notifications/NotificationController.h"
#include "persistence/FileManager.h"
#include "tests/items/InventoryFixture.h"

using namespace engine;
using items_test::InventoryFixture;

namespace {

// A panel that writes down every request it gets.
class RecordingPanel : public Component, public INotification {
public:
    std::vector<std::string> texts;
    std::vector<std::vector<LootParam>> lists;
    void GetNotification(const std::string& text) override { texts.push_back(text); }
    void GetNotification(const std::vector<LootParam>& list) override { lists.push_back(list); }
    void DisableNotification() override {}
};

// The inventory scene with a notification controller on four recording panels and the loot
// controller; a sender component posts the events.
struct LootScene : InventoryFixture {
    explicit LootScene(int slots = 10) : InventoryFixture(slots) {
        GameObject* root = Create("Notifications");
        controller = root->AddComponent<NotificationController>();
        controller->lootNotificationPanel = Panel("Loot", loot);
        controller->needsNotificationPanel = Panel("Needs", needs);
        controller->rewardNotificationPanel = Panel("Reward", reward);
        controller->tutorialNotificationPanel = Panel("Tutorial", tutorial);
        lootController = root->AddComponent<LootController>();
        sender = Create("Sender")->AddComponent<RecordingPanel>();
        StepFrames(1);
    }
    GameObject* Panel(const char* name, RecordingPanel*& out) {
        GameObject* go = Create(name);
        out = go->AddComponent<RecordingPanel>();
        return go;
    }
    std::vector<UI_ItemsBunch*> BundlesLeft() {
        std::vector<UI_ItemsBunch*> out;
        for (UI_ItemsBunch* b : FindObjectsOfType<UI_ItemsBunch>())
            if (!b->isBeingDestroyed() && !b->gameObject()->isBeingDestroyed()) out.push_back(b);
        return out;
    }
    NotificationController* controller = nullptr;
    LootController* lootController = nullptr;
    RecordingPanel *loot = nullptr, *needs = nullptr, *reward = nullptr, *tutorial = nullptr, *sender = nullptr;
};

using Lines = std::vector<LootParam>;

}  // namespace

TEST(LootController, ARewardOfTwoEntriesStoresThreeItemsAndListsTwoLines) {
    LootScene s;
    Post(s.sender, GameEvents::RewardLoot, Lines{{InventoryFixture::kWood, 2}, {InventoryFixture::kStone, 1}});
    s.StepFrames(1);
    EXPECT_EQ(s.inventory->CountItem(InventoryFixture::kWood), 2);
    EXPECT_EQ(s.inventory->CountItem(InventoryFixture::kStone), 1);
    // The reward banner gets an empty list; the loot panel the two entries.
    EXPECT_EQ(s.reward->lists, std::vector<Lines>{Lines{}});
    ASSERT_EQ(s.loot->lists.size(), 1u);
    const Lines& lines = s.loot->lists[0];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(LootNotification::LineText(lines[0], s.inventory), "2x wood");
    EXPECT_EQ(LootNotification::LineText(lines[1], s.inventory), "1x stone");
    EXPECT_TRUE(s.needs->texts.empty());
    EXPECT_TRUE(s.BundlesLeft().empty());
}

TEST(LootController, ABundleOfThreeKindsGivesThreeNotificationsOfOneLineEach) {
    LootScene s;
    GameObject* go = s.Create("Bundle");
    go->SetActive(false);
    auto* bunch = go->AddComponent<UI_ItemsBunch>();
    bunch->id = 1;
    bunch->bunches = {{InventoryFixture::kWood, 3, 3}, {InventoryFixture::kStone, 2, 2}, {InventoryFixture::kRope, 1, 1}};
    go->SetActive(true);
    s.inventory->PickupBunch(go);
    EXPECT_EQ(s.loot->lists, (std::vector<Lines>{{{InventoryFixture::kWood, 3}}, {{InventoryFixture::kStone, 2}}, {{InventoryFixture::kRope, 1}}}));
    // Nothing is stored twice: the inventory took the items before announcing them.
    EXPECT_EQ(s.inventory->CountItem(InventoryFixture::kWood), 3);
    EXPECT_TRUE(s.reward->lists.empty());
}

TEST(LootController, ParametersOfAnotherTypeAreNotHandled) {
    LootScene s;
    Post(s.sender, GameEvents::ResourceLoot, 5);
    Post(s.sender, GameEvents::RewardLoot, LootParam(InventoryFixture::kWood, 1));
    s.StepFrames(1);
    EXPECT_TRUE(s.loot->lists.empty());
    EXPECT_TRUE(s.reward->lists.empty());
    EXPECT_EQ(s.inventory->CountItem(InventoryFixture::kWood), 0);
}

TEST(LootController, ARewardThatDoesNotFitAnnouncesWhatWasStoredAndLeavesTheRestWithinReach) {
    // One slot: 64 wood fit, the other 6 and the stone do not.
    LootScene s(1);
    const int notesBefore = FileManager::GetPlayerStatsFromFile().note;
    Post(s.sender, GameEvents::RewardLoot, Lines{{InventoryFixture::kWood, 70}, {InventoryFixture::kStone, 2}});
    s.StepFrames(1);
    EXPECT_EQ(s.inventory->CountItem(InventoryFixture::kWood), 64);
    EXPECT_EQ(s.loot->lists, (std::vector<Lines>{Lines{{InventoryFixture::kWood, 64}}}));
    EXPECT_EQ(s.needs->texts, std::vector<std::string>{LootController::kLeftoverMessage});

    std::vector<UI_ItemsBunch*> left = s.BundlesLeft();
    ASSERT_EQ(left.size(), 2u);
    int wood = 0, stone = 0;
    for (UI_ItemsBunch* b : left) {
        wood += b->CountOf(InventoryFixture::kWood);
        stone += b->CountOf(InventoryFixture::kStone);
        const float distance = glm::distance(b->transform()->position(), s.player->transform()->position());
        EXPECT_LT(distance, 3.0f);
        EXPECT_LT(distance, s.inventory->pickupRange);
        EXPECT_TRUE(b->GetComponent<Collider>()) << "the aim finds a bundle by its collider";
    }
    EXPECT_EQ(wood, 6);
    EXPECT_EQ(stone, 2);

    // With room made, taking the bundles later stores and announces the rest, and they mean
    // nothing more (no diary note, as a message bottle would count).
    s.inventory->DecreaseItem(InventoryFixture::kWood, 64);
    s.loot->lists.clear();
    for (UI_ItemsBunch* b : left) {
        s.inventory->PickupBunch(b->gameObject());
        s.inventory->DecreaseItem(InventoryFixture::kWood, 64);
    }
    s.StepFrames(1);
    EXPECT_EQ(s.loot->lists, (std::vector<Lines>{{{InventoryFixture::kWood, 6}}, {{InventoryFixture::kStone, 2}}}));
    EXPECT_TRUE(s.BundlesLeft().empty());
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile().note, notesBefore);
}

TEST(NotificationController, ARequestBeforeItsPanelIsKnownIsSkippedWithALogLine) {
    InventoryFixture f;
    GameObject* root = f.Create("Notifications");
    auto* controller = root->AddComponent<NotificationController>();
    GameObject* panel = f.Create("Tutorial");
    auto* tutorial = panel->AddComponent<RecordingPanel>();
    controller->tutorialNotificationPanel = panel;
    LogCapture log;
    // Before the first frame the map is still empty.
    controller->SetNotification("Find the hook", NotificationType::Tutorial);
    controller->SetNotification(Lines{{0, 1}}, NotificationType::Loot);
    EXPECT_TRUE(tutorial->texts.empty());
    EXPECT_EQ(log.Count("skipped a Tutorial notification"), 1u);
    EXPECT_EQ(log.Count("skipped a Loot notification"), 1u);

    f.StepFrames(1);
    controller->SetNotification("Find the hook", NotificationType::Tutorial);
    EXPECT_EQ(tutorial->texts, std::vector<std::string>{"Find the hook"});
    // A panel never set stays skipped after the first frame too.
    controller->SetNotification("Thirsty", NotificationType::Needs);
    EXPECT_EQ(log.Count("skipped a Needs notification"), 1u);
}

TEST(NotificationController, LootInASceneWithoutControllerIsSkippedWithALogLine) {
    InventoryFixture f;
    f.Create("Loot")->AddComponent<LootController>();
    auto* sender = f.Create("Sender")->AddComponent<RecordingPanel>();
    f.StepFrames(1);
    LogCapture log;
    EXPECT_EQ(NotificationController::Instance(), nullptr);
    Post(sender, GameEvents::ResourceLoot, LootParam(InventoryFixture::kWood, 1));
    Post(sender, GameEvents::RewardLoot, Lines{{InventoryFixture::kWood, 1}});
    f.StepFrames(1);
    EXPECT_GE(log.Count("the scene has no notification controller"), 1u);
    EXPECT_EQ(f.inventory->CountItem(InventoryFixture::kWood), 1);   // the reward is still given
}

TEST(NotificationController, IsFoundInTheSceneAndActivatesThePanelItSends) {
    LootScene s;
    EXPECT_EQ(NotificationController::Instance(), s.controller);
    s.controller->tutorialNotificationPanel->SetActive(false);
    s.controller->SetNotification("Catch planks", NotificationType::Tutorial);
    EXPECT_TRUE(s.tutorial->gameObject()->activeSelf());
    EXPECT_EQ(s.tutorial->texts, std::vector<std::string>{"Catch planks"});
}
