// The reward services and the shells button as the game builds them into its scenes.
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/rewards/AdPanel.h"
#include "content/rewards/RewardsContent.h"
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "items/UI_Inventory.h"
#include "player/AttributeController.h"
#include "player/AttributeNames.h"
#include "player/Unit.h"
#include "player/controls/FirstPersonController.h"
#include "rewards/AdmobAds.h"
#include "rewards/DeveloperCodes.h"
#include "rewards/RateUs.h"
#include "rewards/RewardButtonScript.h"
#include "rewards/TimeManager.h"
#include "rewards/admanager.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

// Loads the game's real scenes and checks the reward objects in them: which ones survive a change
// of scene, how the ad panel borrows the pointer, and what the developer codes do to the player
// and inventory. Each test registers the content, loads Ocean and steps two frames before looking
// anything up. The services are reached through their static instance, the other objects by name
// or type. Developer mode is global, so the test that needs it turns it on before loading and off
// again afterwards.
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
    // Kept as plain addresses to compare after the scene change: the same address means the same
    // object lived on, where a non-null check would also accept a newly built one.
    const content::AdPanel* panel = content::AdPanel::instance.get();
    const TimeManager* clock = TimeManager::instance.get();
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(AdmobAds::instance.get(), nullptr);
    ASSERT_NE(admanager::instance.get(), nullptr);
    // The field is expected to be inactive here, so it is reached through the button's parent
    // instead of a search of the scene.
    Transform* field = button->transform()->parent()->Find(content::kDeveloperCodeField);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->gameObject()->activeSelf()) << "shown only with --dev";

    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    scene.StepFrames(2);
    EXPECT_EQ(content::AdPanel::instance.get(), panel);
    EXPECT_EQ(TimeManager::instance.get(), clock);
    // The button belongs to the Ocean scene and goes with it, so its instance must read null and
    // not point at a destroyed object.
    EXPECT_EQ(RewardButtonScript::instance.get(), nullptr);
    const RateUs* rate = FindObjectOfType<RateUs>(true);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->_count, 4) << "the main menu offered the rating prompt once, offline";
}

// The game locks the pointer for looking round; a locked pointer's click is the action button,
// so a panel that kept it locked could never be closed in the window.
TEST(RewardsContent, TheAdPanelFreesThePointerWhileItShowsAndHandsItBackOnClosing) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    scene.StepFrames(2);
    content::AdPanel* panel = content::AdPanel::instance.get();
    ASSERT_NE(panel, nullptr);
    // Sets the pointer as it is during play, locked and hidden; this is the state Close has to
    // bring back.
    Cursor::set_lockState(CursorLockMode::Locked);
    Cursor::set_visible(false);
    int closed = 0;
    // The callback ignores the outcome and only counts, so the check after Close shows it ran
    // exactly once.
    panel->Open(platform::ads::AdKind::Interstitial, [&](platform::ads::ShowOutcome) { ++closed; });
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    // A scene starting behind it locks the pointer again.
    Cursor::set_lockState(CursorLockMode::Locked);
    Cursor::set_visible(false);
    // One frame is enough for the open panel to notice the new lock and free the pointer again, so
    // it does so while it runs and not only in Open.
    scene.StepFrames(1);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    panel->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
}

TEST(RewardsContent, WithDevTheCodesChangeThePlayerAndTheInventoryOfTheOceanScene) {
    testing_support::SceneFixture scene;
    // Set before the scene loads, so the code field is already showing when it is looked up.
    Application::set_developerMode(true);
    std::string problem;
    ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    scene.StepFrames(2);
    GameObject* fieldObject = GameObject::Find(content::kDeveloperCodeField);
    ASSERT_NE(fieldObject, nullptr) << "shown with --dev";
    auto* field = fieldObject->GetComponent<DeveloperCodeField>();
    Unit* unit = FindObjectOfType<Unit>();
    auto* attributes = unit->GetComponent<AttributeController>();
    // Passing true includes inactive objects, so the inventory is found even while its window is
    // closed.
    auto* inventory = FindObjectOfType<UI_Inventory>(true);
    auto* controls = FindObjectOfType<FirstPersonController>();
    ASSERT_TRUE(field && unit && attributes && inventory && controls);

    // The starting amounts are read first, so the checks below measure the change and do not
    // depend on what the scene hands out.
    const float coins = attributes->GetAttribute(AttributeNames::Coins)->Value();
    const int planks = inventory->CountItem(0);
    // Takes health away first; at full health the check of HEAL would pass even if the code did
    // nothing.
    attributes->AffectAttribute(AttributeNames::Health, -30);
    // Lower case with spaces around it, unlike the codes below: case and outer spaces must not
    // matter.
    EXPECT_TRUE(DeveloperCodes::Apply(" coins 25 ", field->inventory.get()));
    EXPECT_TRUE(DeveloperCodes::Apply("HEAL", field->inventory.get()));
    EXPECT_TRUE(DeveloperCodes::Apply("ITEMS", field->inventory.get()));
    EXPECT_TRUE(DeveloperCodes::Apply("SPEED 9", field->inventory.get()));
    EXPECT_TRUE(DeveloperCodes::Apply("SAFE", field->inventory.get()));
    // Turned off only after all the codes have run. The values below must keep their changes, and
    // the last check needs the mode off.
    Application::set_developerMode(false);

    EXPECT_FLOAT_EQ(attributes->GetAttribute(AttributeNames::Coins)->Value(), coins + 25);
    const MYAttribute* health = attributes->GetAttribute(AttributeNames::Health);
    // Healed means back at the primary value, not merely 30 points higher.
    EXPECT_FLOAT_EQ(health->Value(), health->PrimaryValue());
    // The codes were given the field's own inventory, while this one was found by a search; the 20
    // added here show that both are the same.
    EXPECT_EQ(inventory->CountItem(0), planks + 20);
    EXPECT_FLOAT_EQ(controls->m_RunSpeed, 9.0f);
    // A coins code like the one accepted above, so only the mode can be the reason it is refused.
    EXPECT_FALSE(DeveloperCodes::Apply("COINS 25", inventory)) << "refused again without --dev";
}
