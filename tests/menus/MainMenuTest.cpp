// The main menu: first launch, new game, continue, settings, the consent panel.
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "menus/MainMenuController.h"
#include "menus/MenuSettings.h"
#include "persistence/FileManager.h"
#include "tests/menus/MenuFixture.h"

using namespace engine;
using menu_testing::MenuFixture;

namespace {

struct MainMenu {
    MainMenuController* menu = nullptr;
    Button* continueButton = nullptr;
    Slider* sound = nullptr;
    Slider* sensitivity = nullptr;

    // Only builds and wires the objects; nothing here steps a frame. Each test sets up its
    // records, preferences and hooks first where the menu must find them at its start, then steps
    // one frame before it uses the menu.
    explicit MainMenu(MenuFixture& scene) {
        GameObject* root = scene.Create("MainMenuCanvas");
        menu = root->AddComponent<MainMenuController>();
        menu->mixer = AudioMixer::Create("Test");
        continueButton = scene.Create("Continue")->AddComponent<Button>();
        sound = scene.Create("Sound")->AddComponent<Slider>();
        sound->minValue = menu_settings::kSliderMinimum;
        sound->maxValue = 0;
        sensitivity = scene.Create("Sensitivity")->AddComponent<Slider>();
        // The tests use sensitivities up to 2.5, so the slider's range has to reach beyond them.
        sensitivity->maxValue = 3;
        menu->continueButton = continueButton;
        menu->soundSlider = sound;
        menu->sensitivitySlider = sensitivity;
        menu->settingPanel = MenuFixture::Panel("SettingPanel");
        menu->exitPanel = MenuFixture::Panel("ExitPanel");
        menu->newGamePanel = MenuFixture::Panel("NewGamePanel");
        menu->sceneLoadPanel = MenuFixture::Panel("SceneLoadPanel");
        menu->panelGDPR = MenuFixture::Panel("PanelGDPR");
    }
    static bool Shown(const char* panel) {
        GameObject* go = GameObject::Find(panel);
        return go != nullptr;   // Find sees active objects only
    }
};

// A record of a game under way. Its location, 2, differs from the -1 that Continue writes for the
// raft, so that change can be seen.
PlayerStats PlayedRecord() {
    PlayerStats stats;
    stats.isFirstPlay = false;
    stats.isRespawning = false;
    stats.day = 9;
    stats.location = 2;
    return stats;
}

}  // namespace

TEST(MainMenu, TheFirstLaunchSetsItsPreferencesDisablesContinueAndStartsANewGameAtOnce) {
    MenuFixture scene;
    MainMenu ui(scene);
    scene.StepFrames(1);
    // Despite its name, a stored 1 means that the first launch has already happened; the next test
    // sets it for just that purpose.
    EXPECT_EQ(PlayerPrefs::GetInt("isFirstPlay"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("swipeSensitivity"), 1.0f);
    EXPECT_FALSE(ui.continueButton->interactable);
    // The record's file exists from now on.
    EXPECT_TRUE(std::filesystem::exists(FileManager::PathOf(FileManager::PlayerStatsFile)));

    // With no game to lose there is no question to ask: the panel stays hidden and the scene loads
    // within the next frame.
    ui.menu->OnNewGamePanel();
    EXPECT_FALSE(MainMenu::Shown("NewGamePanel"));
    scene.StepFrames(1);
    EXPECT_EQ(MenuFixture::Loaded(), "Ocean");
}

TEST(MainMenu, ALaterLaunchKeepsTheSensitivityAndAsksBeforeANewGame) {
    MenuFixture scene;
    // The preferences and the record are written before the menu exists, because it reads them
    // when it starts. The 2.5 differs from the first-launch value of 1, so overwriting it would
    // show.
    PlayerPrefs::SetInt("isFirstPlay", 1);
    PlayerPrefs::SetFloat("swipeSensitivity", 2.5f);
    ASSERT_TRUE(FileManager::SavePlayerStats(PlayedRecord()));
    MainMenu ui(scene);
    scene.StepFrames(1);
    EXPECT_EQ(PlayerPrefs::GetFloat("swipeSensitivity"), 2.5f);
    EXPECT_TRUE(ui.continueButton->interactable);

    ui.menu->OnNewGamePanel();
    EXPECT_TRUE(MainMenu::Shown("NewGamePanel"));
    scene.StepFrames(1);
    // The frame has passed without a load: the question alone starts nothing.
    EXPECT_EQ(MenuFixture::Loaded(), "");
    ui.menu->OnBack("new_game");
    EXPECT_FALSE(MainMenu::Shown("NewGamePanel"));
}

TEST(MainMenu, ANewGameDeletesThePlayerRecordAndEmptiesTheIslandBuildingsKeepingTheirBackup) {
    MenuFixture scene;
    ASSERT_TRUE(FileManager::SavePlayerStats(PlayedRecord()));
    IslandObjectStorage islands;
    // One empty block is enough, since the checks look only at whether there are blocks.
    islands.blocks.push_back({});
    ASSERT_TRUE(FileManager::SaveIslandsObjects(islands));
    ObjectStorage raft;
    raft.blocks.push_back({});
    ASSERT_TRUE(FileManager::SaveObjects(raft));
    MainMenu ui(scene);
    scene.StepFrames(1);

    // Called directly, as if the question had already been answered with yes.
    ui.menu->NewGame();
    // Without this, the reads below could be answered from memory and would say nothing about the
    // files.
    FileManager::ForgetKept();
    // The two resets differ. The player's record is deleted, so reading it reports a missing file;
    // the island file remains and is read as a valid record without blocks, with its former
    // contents in the backup.
    EXPECT_EQ(FileManager::ReadPlayerStats().source, SaveSource::DefaultMissing);
    SaveRead<IslandObjectStorage> after = FileManager::ReadIslandObjects();
    EXPECT_EQ(after.source, SaveSource::File);
    EXPECT_TRUE(after.record.blocks.empty());
    EXPECT_TRUE(std::filesystem::exists(scene.saves / "IslandsObjectStorage.json.bak"));
    // The raft's own file is the scene-start load's to reset.
    EXPECT_EQ(FileManager::GetObjectsFromFile().blocks.size(), 1u);
    scene.StepFrames(1);
    EXPECT_EQ(MenuFixture::Loaded(), "Ocean");
}

TEST(MainMenu, ANewGameGoesThroughTheStorageHookWhenOneIsInstalled) {
    MenuFixture scene;
    ASSERT_TRUE(FileManager::SavePlayerStats(PlayedRecord()));
    int resets = 0;
    // An installed hook replaces the menu's own reset instead of running beside it.
    MenuHooks::newGameReset = [&] { ++resets; };
    MainMenu ui(scene);
    scene.StepFrames(1);
    ui.menu->NewGame();
    EXPECT_EQ(resets, 1);
    // The record can still be read from its file, so the menu did not delete it itself.
    EXPECT_EQ(FileManager::ReadPlayerStats().source, SaveSource::File);
}

TEST(MainMenu, ContinuePutsThePlayerOnTheRaftAndLoadsTheGameAfterItsWait) {
    MenuFixture scene;
    ASSERT_TRUE(FileManager::SavePlayerStats(PlayedRecord()));
    int ads = 0;
    MenuHooks::showGenericVideoAd = [&] { ++ads; };
    MainMenu ui(scene);
    scene.StepFrames(1);

    ui.menu->Continue();
    EXPECT_TRUE(MainMenu::Shown("SceneLoadPanel"));
    EXPECT_EQ(ads, 1);
    FileManager::ForgetKept();
    // The record is read back from disk. Only the location has moved, from 2 to -1; the day is
    // still the 9 that was saved.
    PlayerStats saved = FileManager::GetPlayerStatsFromFile();
    EXPECT_EQ(saved.location, -1);
    EXPECT_EQ(saved.day, 9);
    // The load must fall between 2.6 and 2.8 seconds after the click.
    scene.StepSeconds(2.6);
    EXPECT_EQ(MenuFixture::Loaded(), "");
    scene.StepSeconds(0.2);
    EXPECT_EQ(MenuFixture::Loaded(), "Ocean");
}

TEST(MainMenu, TheConsentPanelComesBackEverySecondUntilItIsAnswered) {
    MenuFixture scene;
    MainMenu ui(scene);
    scene.StepFrames(1);
    // No answer is stored yet, so the panel shows from the first frame.
    EXPECT_TRUE(MainMenu::Shown("PanelGDPR"));
    GameObject::Find("PanelGDPR")->SetActive(false);   // closed without an answer
    // Just over one period of the repeating check, enough for the panel to return once.
    scene.StepSeconds(1.05);
    ASSERT_TRUE(MainMenu::Shown("PanelGDPR"));

    ui.menu->OnConsentAnswer(true);
    EXPECT_FALSE(MainMenu::Shown("PanelGDPR"));
    EXPECT_EQ(PlayerPrefs::GetInt("result_gdpr_sdk"), 1);
    // Three periods go by, so a check that was still running would have brought the panel back.
    scene.StepSeconds(3);
    EXPECT_FALSE(MainMenu::Shown("PanelGDPR"));

    // The answer lasts: the next run's menu does not ask again.
    ASSERT_TRUE(PlayerPrefs::Save());
    // Memory is cleared only after the save, so the second menu can know the answer only from the
    // store.
    PlayerPrefs::ResetForTests();
    // The first menu has to be gone before the second is built, or two controllers would be at
    // work in the same scene.
    Destroy(ui.menu->gameObject());
    scene.StepFrames(1);
    MainMenu again(scene);
    scene.StepSeconds(2);
    EXPECT_FALSE(MainMenu::Shown("PanelGDPR"));
}

TEST(MainMenu, TheConsentAnswerIsHandedToTheAdvertisingLayer) {
    MenuFixture scene;
    std::vector<bool> answers;
    // Every answer is passed on in order, a refusal as well as a later change of mind, and not
    // just the first one.
    MenuHooks::consentAnswered = [&](bool agreed) { answers.push_back(agreed); };
    MainMenu ui(scene);
    scene.StepFrames(1);
    ui.menu->OnConsentAnswer(false);
    ui.menu->OnConsentAnswer(true);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST(MainMenu, BackHidesOnlyThePanelItNames) {
    MenuFixture scene;
    MainMenu ui(scene);
    scene.StepFrames(1);
    struct Case {
        const char* back;
        bool settings, exit, newGame;   // still shown afterwards
    };
    // An unknown name hides nothing, as the last row shows.
    const Case cases[] = {
        {"settings", false, true, true},
        {"exit", true, false, true},
        {"new_game", true, true, false},
        {"other", true, true, true},
    };
    for (const Case& c : cases) {
        // The row before has hidden one of the panels, so all three are shown again for each row.
        ui.menu->OnSettingPanel();
        ui.menu->OnExitPanel();
        // Shown directly, because without a played record OnNewGamePanel would start a game
        // instead of opening the panel.
        ui.menu->newGamePanel->SetActive(true);
        ui.menu->OnBack(c.back);
        EXPECT_EQ(MainMenu::Shown("SettingPanel"), c.settings) << c.back;
        EXPECT_EQ(MainMenu::Shown("ExitPanel"), c.exit) << c.back;
        EXPECT_EQ(MainMenu::Shown("NewGamePanel"), c.newGame) << c.back;
    }
}

TEST(MainMenu, TheSlidersStoreTheSettingsAndTheLowestVolumeIsSilence) {
    MenuFixture scene;
    MainMenu ui(scene);
    scene.StepFrames(1);
    struct Case {
        float slider, mixer;
    };
    // Only the very lowest position is special: -40 becomes -80, while -39.9 passes through
    // unchanged. The last row leaves -12.5 stored, which the end of the test relies on.
    for (const Case& c : {Case{-40.0f, -80.0f}, Case{-39.9f, -39.9f}, Case{0.0f, 0.0f}, Case{-12.5f, -12.5f}}) {
        ui.sound->set_value(c.slider);
        // The slider is not connected to the menu here, so the handler is called by hand after the
        // value is set.
        ui.menu->SetSound();
        float volume = 1;
        ASSERT_TRUE(ui.menu->mixer->GetFloat("Volume", volume));
        EXPECT_FLOAT_EQ(volume, c.mixer) << c.slider;
        // What is stored is the slider's position and not the mixer's level: -40 and not -80.
        // Otherwise the slider could not be put back where it was.
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("musicValue"), c.slider);
    }
    ui.sensitivity->set_value(2.25f);
    ui.menu->SetSensitivity();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("swipeSensitivity"), 2.25f);

    // The settings panel shows what is stored.
    ui.sound->SetValueWithoutNotify(-5);
    ui.menu->OnSettingPanel();
    EXPECT_FLOAT_EQ(ui.sound->value(), -12.5f);
    EXPECT_FLOAT_EQ(ui.sensitivity->value(), 2.25f);
}

TEST(MainMenu, ADamagedPlayerRecordIsNotWrittenOverByTheMenu) {
    MenuFixture scene;
    // The text breaks off in the middle of a value, so it cannot be parsed as a record.
    save_testing::WriteText(scene.saves / "PlayerStats.json", "{\"quest\": 3, \"coins\": ");
    // Makes the menu read the damaged file itself and not a record still kept in memory.
    FileManager::ForgetKept();
    MainMenu ui(scene);
    scene.StepFrames(1);
    ui.sound->set_value(-10);
    // Storing a setting must not create a player record as a side effect either.
    ui.menu->SetSound();
    // The damaged file was moved aside; no default record took its place, so the game scene
    // still sees a record it could not read rather than a first play.
    EXPECT_FALSE(std::filesystem::exists(scene.saves / "PlayerStats.json"));
    // The search goes by the start of the name, so whatever follows .corrupt does not matter.
    EXPECT_FALSE(scene.saves.Entries("PlayerStats.json.corrupt").empty());
}
