// The settings panel's desktop pages: each setting applies at once, is stored, and comes back
// when the game starts again; keys are rebound by clicking a cell and pressing the key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/menus/MenuScenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/input/InputBindings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "menus/MenuController.h"
#include "menus/MenuSettings.h"
#include "menus/SettingsPanel.h"
#include "platform/input/DesktopControls.h"
#include "tests/menus/MenuFixture.h"

using namespace engine;
using menu_testing::MenuFixture;

namespace {

// What a fresh process has before it reads its settings.
void ForgetAppliedSettings() {
    // These values are static and outlive a fixture, so they are put back by hand. They also
    // differ from what the table below looks for: 1280x720 against 1600x900, vsync 1 against 0, no
    // cap (0) against 30.
    Screen::set_fullScreen(false);
    Screen::SetWindowedSize(1280, 720);
    QualitySettings::set_vSyncCount(1);
    Application::set_targetFrameRate(0);
}

// The in-game menu over a scene with a main camera, as a game scene has it.
struct GameMenu {
    // The tagged camera exists before the menu is built, and the SettingsPanel is looked up last,
    // after its page has been opened. Stored settings must be in force by the time this
    // constructor returns, because the tests check them straight afterwards without another frame.
    explicit GameMenu(MenuFixture& scene) {
        GameObject* cameraObject = scene.Create("MainCamera");
        cameraObject->set_tag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        content::BuildInGameMenu();
        menu = FindObjectOfType<MenuController>();
        scene.StepFrames(1);
        menu->OnMenuPanel();
        menu->OnSettingPanel();
        panel = FindObjectOfType<SettingsPanel>();
    }
    // The value starts at 1.0, which no test expects, so a parameter the mixer does not know fails
    // both here and in the caller's comparison.
    float Decibels(const char* parameter) const {
        float value = 1.0f;
        EXPECT_TRUE(menu->mixer->GetFloat(parameter, value)) << parameter;
        return value;
    }
    Camera* camera = nullptr;
    MenuController* menu = nullptr;
    SettingsPanel* panel = nullptr;
};

// One row of the table. The same applied check runs three times: it must be false before the
// change, true right after it, and true again after the restart. A row whose result equals the
// starting value therefore proves nothing and is stopped by the first check.
struct Setting {
    const char* name;
    std::function<void(GameMenu&)> change;      // what the player does on the panel
    std::function<bool(GameMenu&)> applied;     // how the game stands after it
};

}  // namespace

TEST(DesktopSettings, EachSettingAppliesAtOnceAndComesBackAtTheNextStart) {
    // The "next" steps count from the defaults, so one step leads from 1280x720 to 1600x900 and
    // from no cap to 30. For the two switches at the end, the second argument is the value taken
    // when nothing is stored, so each row must store the opposite of it.
    const Setting settings[] = {
        {"fullscreen", [](GameMenu& m) { m.panel->ToggleFullScreen(); }, [](GameMenu&) { return Screen::fullScreen(); }},
        {"window size", [](GameMenu& m) { m.panel->NextWindowSize(); },
         [](GameMenu&) { return Screen::windowedWidth() == 1600 && Screen::windowedHeight() == 900; }},
        {"vsync off", [](GameMenu& m) { m.panel->ToggleVSync(); }, [](GameMenu&) { return QualitySettings::vSyncCount() == 0; }},
        {"frame cap", [](GameMenu& m) { m.panel->NextFrameCap(); }, [](GameMenu&) { return Application::targetFrameRate() == 30; }},
        {"field of view", [](GameMenu& m) { m.panel->fieldOfViewSlider->set_value(85.0f); },
         [](GameMenu& m) { return m.camera->fieldOfView == 85.0f; }},
        {"master volume", [](GameMenu& m) { m.panel->masterSlider->set_value(-12.0f); },
         [](GameMenu& m) { return m.Decibels("MasterVolume") == -12.0f; }},
        {"effects volume", [](GameMenu& m) { m.panel->effectsSlider->set_value(menu_settings::kSliderMinimum); },
         [](GameMenu& m) { return m.Decibels("EffectsVolume") == AudioMixer::kMinDecibels; }},
        {"music volume", [](GameMenu& m) { m.menu->soundSlider->set_value(-20.0f); },
         [](GameMenu& m) { return m.Decibels("Volume") == -20.0f; }},
        {"pause when away", [](GameMenu& m) { m.panel->TogglePauseAway(); },
         [](GameMenu&) { return !menu_settings::Switch(DesktopControls::kPauseOnFocusLoss, true); }},
        {"invert pad y", [](GameMenu& m) { m.panel->ToggleInvertPad(); },
         [](GameMenu&) { return menu_settings::Switch(DesktopControls::kGamepadInvertY, false); }},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        ForgetAppliedSettings();
        // One fixture spans both menus of a row, since the second has to read what the first one
        // stored.
        MenuFixture scene;
        {
            // GameMenu only holds raw pointers and destroys nothing. The scope ends its use before
            // the objects behind those pointers are destroyed below.
            GameMenu game(scene);
            ASSERT_NE(game.panel, nullptr);
            // A failed ASSERT returns from the whole test, so the remaining rows do not run
            // either.
            ASSERT_FALSE(s.applied(game)) << "already so before the change";
            s.change(game);
            EXPECT_TRUE(s.applied(game)) << "not applied at once";
        }
        // The end of the run: the store is written and everything in memory is forgotten.
        ASSERT_TRUE(PlayerPrefs::Save());
        // This has to follow the save, or values held only in memory would be lost. With the
        // static values reset as well, the last check can pass only through the store.
        PlayerPrefs::ResetForTests();
        ForgetAppliedSettings();
        for (const char* name : {"MenuCanvas", "MainCamera"})
            if (GameObject* go = GameObject::Find(name)) Destroy(go);
        // The frame lets the destruction take effect, so the second GameMenu does not find the old
        // controller, panel or camera.
        scene.StepFrames(1);
        // The next start reads the same data folder again.
        GameMenu game(scene);
        EXPECT_TRUE(s.applied(game)) << "not restored at the next start";
    }
    // Leaves the defaults behind for the tests that run later in the same process.
    ForgetAppliedSettings();
}

TEST(DesktopSettings, EverySoundPlaysThroughTheMixerGroupItsSliderDrives) {
    MenuFixture scene;
    GameMenu game(scene);
    GameObject* music = scene.Create("MenuMusic");
    AudioSource* theme = music->AddComponent<AudioSource>();
    GameObject* splash = scene.Create("Splash");
    AudioSource* effect = splash->AddComponent<AudioSource>();
    // Neither source was given a group above, so the groups checked below come from this call.
    content::RouteSoundToGameMixer();
    ASSERT_TRUE(theme->outputAudioMixerGroup);
    EXPECT_EQ(theme->outputAudioMixerGroup->name(), "Music");
    EXPECT_EQ(effect->outputAudioMixerGroup->name(), "Effects");
    // A sound made later, without a group, still follows the effects slider.
    ASSERT_TRUE(AudioSource::defaultOutputGroup());
    EXPECT_EQ(AudioSource::defaultOutputGroup()->name(), "Effects");
    game.panel->effectsSlider->set_value(-30.0f);
    // -30 dB is a gain of 10^(-30/20), about 0.032, which is just under the limit.
    EXPECT_LT(AudioSource::defaultOutputGroup()->gain(), 0.05f);
    game.panel->masterSlider->set_value(menu_settings::kSliderMinimum);
    // The music slider was not touched, so the zero comes down from the master. It is an exact
    // zero, where -80 dB taken as a plain number would still give 0.0001.
    EXPECT_EQ(theme->outputAudioMixerGroup->gain(), 0.0f) << "the master does not reach the music";
}

TEST(DesktopSettings, ClickingAKeyCellAndPressingAKeyRebindsItAndEscapeKeepsTheOldKey) {
    MenuFixture scene;
    DesktopControls::Install();
    GameMenu game(scene);
    int jump = -1;
    // The cell is found by action and slot, so the test does not depend on the order of the keys
    // page. The index, not the action, is what BeginRebind takes.
    for (size_t i = 0; i < game.panel->keyCells.size(); ++i)
        if (game.panel->keyCells[i].action == DesktopControls::Jump && game.panel->keyCells[i].slot == 0) jump = int(i);
    ASSERT_GE(jump, 0) << "the keys page has no cell for the jump";
    // The pointer is kept through every rebind below, so the same Text must be updated in place.
    Text* label = game.panel->keyCells[size_t(jump)].label.get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Space");

    game.panel->BeginRebind(jump);
    EXPECT_TRUE(InputBindings::capturing());
    InputBindings::Capture(KeyCode::Escape);
    // The panel takes up the captured key during a frame, so each capture is followed by one.
    scene.StepFrames(1);
    EXPECT_FALSE(game.panel->waiting());
    EXPECT_EQ(InputBindings::Bound(DesktopControls::Jump, 0), KeyCode::Space);

    game.panel->BeginRebind(jump);
    InputBindings::Capture(KeyCode::F);   // the tool's key: swapped
    scene.StepFrames(1);
    EXPECT_EQ(InputBindings::Bound(DesktopControls::Jump, 0), KeyCode::F);
    // The displaced action receives the old key, so no key serves two actions and the tool is not
    // left without one.
    EXPECT_EQ(InputBindings::Bound(DesktopControls::UseTool, 0), KeyCode::Space);
    EXPECT_EQ(label->text, "F");
    // The slots are stored as one list with commas between them: F in the first, nothing in the
    // second.
    EXPECT_EQ(PlayerPrefs::GetString("binding.jump"), "F,");

    game.panel->ResetBindings();
    EXPECT_EQ(InputBindings::Bound(DesktopControls::Jump, 0), KeyCode::Space);
    EXPECT_EQ(label->text, "Space");
    // A reset removes the stored entry instead of writing the defaults into it.
    EXPECT_FALSE(PlayerPrefs::HasKey("binding.jump"));
}

TEST(DesktopSettings, StoredValuesOutOfRangeComeBackAsSafeOnes) {
    MenuFixture scene;
    ForgetAppliedSettings();
    // The bad values are in place before the menu is built, because building it applies them. They
    // are handled in two ways: the size and the unreadable cap fall back to their defaults, while
    // the field of view goes from 500 to its maximum and the volume from 30 to 0 dB.
    PlayerPrefs::SetInt(DesktopControls::kWindowWidth, 100000);
    PlayerPrefs::SetInt(DesktopControls::kWindowHeight, 5);
    PlayerPrefs::SetFloat(DesktopControls::kFieldOfView, 500.0f);
    PlayerPrefs::SetFloat(DesktopControls::kMasterVolume, 30.0f);
    PlayerPrefs::SetString(DesktopControls::kFrameRateCap, "fast");
    GameMenu game(scene);
    EXPECT_EQ(Screen::windowedWidth(), 1280);
    EXPECT_EQ(Screen::windowedHeight(), 720);
    EXPECT_EQ(game.camera->fieldOfView, menu_settings::kMaxFieldOfView);
    EXPECT_EQ(game.Decibels("MasterVolume"), 0.0f);
    EXPECT_EQ(Application::targetFrameRate(), 0);
    // A window size the settings do not offer is refused.
    menu_settings::SetWindowSize({333, 444});
    EXPECT_EQ(Screen::windowedWidth(), 1280);
}
