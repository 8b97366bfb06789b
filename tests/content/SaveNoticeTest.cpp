// The save notice puts on screen what the log says of saves: a save that fails while the game
// plays on (a full or read-only disk) must not go unseen by a player who never reads the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/hud/SaveNotice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "items/ScreenMessage.h"
#include "persistence/FileManager.h"
#include "tests/persistence/SaveFolder.h"
#include "tests/support/SceneFixture.h"

namespace {

bool Says(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SaveNotice, EachFailedSaveIsToldOnScreenWithItsReason) {
    save_testing::SaveFolder folder;
    testing_support::SceneFixture scene;
    ScreenMessage::Reset();
    // A save that failed before the scene was built is not this scene's news.
    std::filesystem::create_directory(folder / "ObjectStorage.json");
    ASSERT_FALSE(FileManager::SaveObjects(ObjectStorage{}));
    scene.Create("SaveNotice")->AddComponent<content::SaveNotice>();
    scene.StepFrames(2);
    EXPECT_EQ(ScreenMessage::LastText(), "");

    ASSERT_TRUE(FileManager::SavePlayerStats(PlayerStats{}));
    scene.StepFrames(1);
    EXPECT_EQ(ScreenMessage::LastText(), "") << "a good save is not news";

    ASSERT_FALSE(FileManager::SaveObjects(ObjectStorage{}));
    scene.StepFrames(1);
    const std::string told = ScreenMessage::LastText();
    EXPECT_TRUE(Says(told, "could not be saved")) << told;
    EXPECT_TRUE(Says(told, "ObjectStorage.json")) << told;

    // Told once per failure: the next failure is told again, a quiet frame is not.
    ScreenMessage::Reset();
    scene.StepFrames(1);
    EXPECT_EQ(ScreenMessage::LastText(), "");
    ASSERT_FALSE(FileManager::SaveObjects(ObjectStorage{}));
    scene.StepFrames(1);
    EXPECT_TRUE(Says(ScreenMessage::LastText(), "could not be saved"));
}

// A damaged file found by the scene's first reads, before or after the notice woke, is told when
// the scene starts; a later scene does not tell it again.
TEST(SaveNotice, ADamagedFileIsToldOnceWithWhereItWent) {
    save_testing::SaveFolder folder;
    save_testing::WriteText(folder / "ObjectStorage.json", "[]");
    (void)FileManager::TakeDamaged();
    {
        testing_support::SceneFixture scene;
        ScreenMessage::Reset();
        ASSERT_EQ(FileManager::ReadObjects().source, SaveSource::DefaultUnreadable);
        scene.Create("SaveNotice")->AddComponent<content::SaveNotice>();
        scene.StepFrames(1);
        const std::string told = ScreenMessage::LastText();
        EXPECT_TRUE(Says(told, "ObjectStorage.json was damaged and no good copy is left")) << told;
        EXPECT_TRUE(Says(told, "ObjectStorage.json.corrupt-")) << told;
    }
    testing_support::SceneFixture next;
    ScreenMessage::Reset();
    next.Create("SaveNotice")->AddComponent<content::SaveNotice>();
    EXPECT_EQ(FileManager::ReadObjects().source, SaveSource::DefaultUnreadable);
    next.StepFrames(1);
    EXPECT_EQ(ScreenMessage::LastText(), "");
}

// Settings changed in the game's menu and not written are told as well.
TEST(SaveNotice, AFailedSaveOfTheSettingsIsToldOnScreen) {
    save_testing::SaveFolder folder;
    engine::PlayerPrefs::ResetForTests();
    engine::PlayerPrefs::SetInt("campaign", 1);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    testing_support::SceneFixture scene;
    ScreenMessage::Reset();
    scene.Create("SaveNotice")->AddComponent<content::SaveNotice>();
    scene.StepFrames(1);
    // The data folder turns into a file, so no temporary file can be made beside prefs.json.
    std::filesystem::remove_all(folder.path());
    save_testing::WriteText(folder.path(), "not a folder");
    engine::PlayerPrefs::SetInt("campaign", 2);
    EXPECT_FALSE(engine::PlayerPrefs::Save());
    scene.StepFrames(1);
    EXPECT_TRUE(Says(ScreenMessage::LastText(), "settings could not be saved")) << ScreenMessage::LastText();
    std::filesystem::remove(folder.path());
    engine::PlayerPrefs::ResetForTests();
}

}  // namespace
