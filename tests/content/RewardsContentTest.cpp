// The reward services and the shells button as the game builds them into its scenes.
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/rewards/AdPanel.h"
#include "content/rewards/RewardsContent.h"
#include "engine/Engine.h"
#include "rewards/AdmobAds.h"
#include "rewards/RewardButtonScript.h"
#include "rewards/TimeManager.h"
#include "rewards/admanager.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

TEST(RewardsContent, TheOceanSceneHasTheShellsButtonAndTheServicesAndTheAdPanelOutliveASceneChange) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    scene.StepFrames(2);
    GameObject* button = GameObject::Find(content::kShellsButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(RewardButtonScript::instance.get(), button->GetComponent<RewardButtonScript>());
    ASSERT_NE(content::AdPanel::instance.get(), nullptr) << "the panel must wake up even though it persists";
    const content::AdPanel* panel = content::AdPanel::instance.get();
    const TimeManager* clock = TimeManager::instance.get();
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(AdmobAds::instance.get(), nullptr);
    ASSERT_NE(admanager::instance.get(), nullptr);
    Transform* field = button->transform()->parent()->Find(content::kDeveloperCodeField);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->gameObject()->activeSelf()) << "shown only with --dev";

    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    scene.StepFrames(2);
    EXPECT_EQ(content::AdPanel::instance.get(), panel);
    EXPECT_EQ(TimeManager::instance.get(), clock);
    EXPECT_EQ(RewardButtonScript::instance.get(), nullptr);
}
