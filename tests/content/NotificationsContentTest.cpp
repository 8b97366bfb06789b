// The notification panels as the ocean scene builds them: a bundle the hook brings in shows a
// loot line with the item's icon that slides in, stays and goes; a quest reward shows the banner
// with its fanfare.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/notifications/NotificationPanels.h"
#include "content/ocean/ResourceTemplates.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"
#include "items/UI_ItemsBunch.h"
#include "notifications/LootItem.h"
#include "notifications/NotificationController.h"
#include "persistence/FileManager.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Starts each test in the real ocean scene with a prepared player record, and reads the panels
// through the object tree by name, so renaming a panel or its Body child breaks the helpers.
struct NotificationScene : ::testing::Test {
    testing_support::SceneFixture scene;
    UI_Inventory* inventory = nullptr;

    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
        // The record is read, changed and written back, so its other fields keep their values.
        // This must come before the load for the scene to start from quest 3 and not as a first
        // play.
        PlayerStats stats = FileManager::GetPlayerStatsFromFile();
        stats.quest = 3;
        stats.isFirstPlay = false;
        ASSERT_TRUE(FileManager::SavePlayerStats(stats));
        ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
        scene.StepFrames(2);
        GameObject* root = GameObject::Find("Tidewell");
        ASSERT_NE(root, nullptr);
        inventory = root->GetComponent<UI_Inventory>();
    }
    // Lists the shown lines in child order. A line that is inactive or marked for destruction
    // counts as gone, and a missing panel gives an empty list.
    static std::vector<LootItem*> Lines() {
        std::vector<LootItem*> out;
        GameObject* panel = GameObject::Find("LootNotificationPanel");
        if (!panel) return out;
        for (int i = 0; i < panel->transform()->childCount(); ++i) {
            GameObject* go = panel->transform()->GetChild(i)->gameObject();
            if (go->activeSelf() && !go->isBeingDestroyed()) out.push_back(go->GetComponent<LootItem>());
        }
        return out;
    }
    // Gives -1 when Body or its CanvasGroup is missing. No real alpha has that value, so checks
    // for 1 and for 0 both fail then.
    static float Alpha(Component* holder) {
        Transform* body = holder->transform()->Find("Body");
        CanvasGroup* group = body ? body->gameObject()->GetComponent<CanvasGroup>() : nullptr;
        return group ? group->alpha : -1.0f;
    }
};

}  // namespace

TEST_F(NotificationScene, HookedPlanksShowALootLineWithTheirIconThatSlidesInAndGoes) {
    ASSERT_NE(NotificationController::Instance(), nullptr);
    GameObject* planks = Instantiate(std::string_view(content::ResourceTemplateName("Floating Planks")));
    ASSERT_NE(planks, nullptr);
    // A copy, taken before the pickup, because the bunch may not outlast being picked up and its
    // contents are compared afterwards.
    const auto held = planks->GetComponent<UI_ItemsBunch>()->Items;
    ASSERT_FALSE(held.empty());
    inventory->PickupBunch(planks);
    scene.StepFrames(1);

    std::vector<LootItem*> lines = Lines();
    ASSERT_EQ(lines.size(), held.size());
    const UI_Item* item = inventory->GetItem(held[0].first);
    // Each entry is an item id and a count, so a first entry with count 2 must read "2x " and the
    // item's name.
    EXPECT_EQ(lines[0]->lootItemText->text, std::to_string(held[0].second) + "x " + item->name);
    EXPECT_EQ(lines[0]->lootItemImage->sprite, item->itemPreview);
    EXPECT_FALSE(item->itemPreview.empty());
    // It fades in within the slide's time, stays, and is gone a second after it hid.
    scene.StepSeconds(content::kPanelSlideSeconds + 0.05);
    EXPECT_FLOAT_EQ(Alpha(lines[0]), 1.0f);
    scene.StepSeconds(5.0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(NotificationScene, AQuestRewardShowsTheBannerWithItsFanfareAndListsTheItems) {
    // The component serves only as the sender of the event; its own object is not under the loot
    // panel, so Lines does not count it.
    auto* sender = GameObject::Create("Quest")->AddComponent<LootItem>();
    Post(sender, GameEvents::RewardLoot, std::vector<LootParam>{{0, 2}, {1, 1}});
    scene.StepFrames(1);
    GameObject* banner = GameObject::Find("RewardNotificationPanel");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(Lines().size(), 2u);
    scene.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Alpha(banner->transform()), 1.0f);
    // About four seconds after the reward the banner is invisible but still exists: it is faded
    // out and not destroyed, which is why the pointer found earlier can still be used.
    scene.StepSeconds(3.0);
    EXPECT_FLOAT_EQ(Alpha(banner->transform()), 0.0f);
}
