// The in-game menu: pause, save, back to the main menu, the respawn panel.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "menus/MenuController.h"
#include "persistence/FileManager.h"
#include "player/RespawnPanel.h"
#include "tests/menus/MenuFixture.h"

using namespace engine;
using menu_testing::MenuFixture;

namespace {

// Wires up only the parts these tests touch; the sliders stay unset. Callers step one frame before
// they use the menu.
MenuController* BuildMenu(MenuFixture& scene) {
    auto* menu = scene.Create("MenuCanvas")->AddComponent<MenuController>();
    menu->mixer = AudioMixer::Create("Test");
    menu->menuPanel = MenuFixture::Panel("MenuPanel");
    menu->settingPanel = MenuFixture::Panel("SettingPanel");
    menu->respawnPanel = MenuFixture::Panel("RespawnPanel");
    menu->loadScenePanel = MenuFixture::Panel("SceneLoadPanel");
    menu->respawnDayText = scene.Create("RespawnDayText")->AddComponent<Text>();
    return menu;
}

// Find sees active objects only, so a hidden panel and a misspelt name both give false.
bool Shown(const char* panel) { return GameObject::Find(panel) != nullptr; }

// Takes two frames: one with the key down and one with it released. Without the second, a
// following Press of the same key would not count as a new press.
void Press(MenuFixture& scene, KeyCode key) {
    InputFeed::KeyDown(key);
    scene.StepFrames(1);
    InputFeed::KeyUp(key);
    scene.StepFrames(1);
}

}  // namespace

TEST(InGameMenu, TheMainMenuButtonSavesShowsTheLoadingPanelAndLeavesAfterTwoSeconds) {
    MenuFixture scene;
    int saves = 0;
    // The comma expression counts the call and then returns true, which reports a successful save.
    // The hook is static and refers to a local, so it must not be called once the test has
    // returned.
    MenuHooks::save = [&] { return ++saves, true; };
    MenuController* menu = BuildMenu(scene);
    scene.StepFrames(1);

    menu->OnMainMenu();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(Shown("SceneLoadPanel"));
    menu->OnMainMenu();   // a second click while leaving changes nothing
    EXPECT_EQ(saves, 1);
    // The checks at 1.9 and 2.1 seconds enclose the two-second wait from both sides.
    scene.StepSeconds(1.9);
    EXPECT_EQ(MenuFixture::Loaded(), "");
    scene.StepSeconds(0.2);
    EXPECT_EQ(MenuFixture::Loaded(), "MainMenu");
}

TEST(InGameMenu, TheSaveButtonSavesThroughTheStorageHook) {
    MenuFixture scene;
    int saves = 0, ads = 0;
    MenuHooks::save = [&] { return ++saves, true; };
    MenuHooks::showGenericVideoAd = [&] { ++ads; };
    MenuController* menu = BuildMenu(scene);
    scene.StepFrames(1);
    menu->OnSave();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ads, 1);
    // Without a storage controller the save is refused, not faked.
    MenuHooks::save = nullptr;
    EXPECT_FALSE(MenuHooks::Save());
}

TEST(InGameMenu, EscapeOpensThePauseMenuClosesSettingsFirstAndThenTheMenu) {
    MenuFixture scene;
    // The pointer is locked as during play; the menu takes Escape only in that state, as the next
    // test shows.
    Cursor::set_lockState(CursorLockMode::Locked);
    BuildMenu(scene);
    scene.StepFrames(1);

    Press(scene, KeyCode::Escape);
    EXPECT_TRUE(Shown("MenuPanel"));
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    FindObjectOfType<MenuController>()->OnSettingPanel();
    // Each Escape closes one layer. The pointer stays free until the menu itself is gone, and is
    // locked again only then.
    Press(scene, KeyCode::Escape);
    EXPECT_FALSE(Shown("SettingPanel"));
    EXPECT_TRUE(Shown("MenuPanel"));
    Press(scene, KeyCode::Escape);
    EXPECT_FALSE(Shown("MenuPanel"));
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
}

TEST(InGameMenu, EscapeBelongsToAnotherPanelThatHoldsThePointer) {
    MenuFixture scene;
    BuildMenu(scene);
    // Another panel (the inventory) freed and showed the pointer, and closes itself on Escape,
    // locking the pointer again in the same frame.
    Cursor::set_lockState(CursorLockMode::None);
    Cursor::set_visible(true);
    // In this frame the menu sees the pointer free. The lock that follows happens before the
    // Escape frame, so the pointer's current state alone would suggest that the key is the menu's;
    // the menu has to go by the frame before. The release frame inside Press then sees the pointer
    // locked, which is why the second Escape opens the menu.
    scene.StepFrames(1);
    Cursor::set_lockState(CursorLockMode::Locked);
    Press(scene, KeyCode::Escape);
    EXPECT_FALSE(Shown("MenuPanel"));
    // Looking around again, Escape is the menu's.
    Press(scene, KeyCode::Escape);
    EXPECT_TRUE(Shown("MenuPanel"));
}

TEST(InGameMenu, BackClosesTheSettingsWhateverItNames) {
    MenuFixture scene;
    MenuController* menu = BuildMenu(scene);
    scene.StepFrames(1);
    // The name passed to OnBack makes no difference here, unlike in the main menu, where it
    // selects the panel to hide.
    for (const char* back : {"exit", "settings", "anything"}) {
        menu->OnSettingPanel();
        ASSERT_TRUE(Shown("SettingPanel"));
        menu->OnBack(back);
        EXPECT_FALSE(Shown("SettingPanel")) << back;
    }
}

TEST(InGameMenu, ADeathShowsTheDaysSurvivedAndMarksTheRecordForANewLifeOnTheRaft) {
    MenuFixture scene;
    PlayerStats stats;
    // Both flags and the location start out different from what a death writes, so the checks on
    // the saved record cannot pass by themselves.
    stats.isFirstPlay = false;
    stats.isRespawning = false;
    stats.location = 3;
    stats.day = 12;
    ASSERT_TRUE(FileManager::SavePlayerStats(stats));
    BuildMenu(scene);
    scene.StepFrames(1);

    // The player's death finds the panel through the seam it knows.
    IRespawnPanel* panel = FindObjectOfType<IRespawnPanel>(true);
    ASSERT_NE(panel, nullptr);
    panel->OnRespawnPanel();
    EXPECT_TRUE(Shown("RespawnPanel"));
    // No daysSurvived hook is set in this test, so the 12 comes from the saved record.
    EXPECT_EQ(GameObject::Find("RespawnDayText")->GetComponent<Text>()->text, "Your journey is over\nDays survives 12");
    // Drops the record kept in memory, so the next read shows what really reached the file.
    FileManager::ForgetKept();
    PlayerStats saved = FileManager::GetPlayerStatsFromFile();
    EXPECT_TRUE(saved.isRespawning);
    EXPECT_EQ(saved.location, -1);
    // Escape leaves the panel up: the only way on is a new life.
    Press(scene, KeyCode::Escape);
    EXPECT_TRUE(Shown("RespawnPanel"));
    EXPECT_FALSE(Shown("MenuPanel"));

    // Respawning waits two seconds behind the loading panel, just as leaving for the main menu
    // does.
    FindObjectOfType<MenuController>()->Respawn();
    EXPECT_TRUE(Shown("SceneLoadPanel"));
    scene.StepSeconds(1.9);
    EXPECT_EQ(MenuFixture::Loaded(), "");
    scene.StepSeconds(0.2);
    EXPECT_EQ(MenuFixture::Loaded(), "Ocean");
}

TEST(InGameMenu, TheRespawnPanelShowsTheStorageControllersDay) {
    MenuFixture scene;
    // No record is saved in this test, so the 31 can only come from the hook.
    MenuHooks::daysSurvived = [] { return 31; };
    MenuController* menu = BuildMenu(scene);
    scene.StepFrames(1);
    menu->OnRespawnPanel();
    EXPECT_EQ(menu->respawnDayText->text, "Your journey is over\nDays survives 31");
}
