// The desktop's key bindings over the game's table of actions: the defaults, rebinding with
// swaps, reset, and what the preference store gives back, damaged entries included.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/InputBindings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/input/CrossPlatformInputManager.h"
#include "platform/input/DesktopPrompts.h"
#include "tests/support/SceneFixture.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/input/DesktopControls.h"

using engine::InputBindings;
using engine::KeyCode;
using engine::PlayerPrefs;

namespace {

std::string Text(const engine::LogCapture& log) {
    std::string all;
    for (const auto& line : log.lines()) all += line.text + "\n";
    return all;
}

// A fresh store and the game's table at its defaults.
struct Bindings : ::testing::Test {
    void SetUp() override {
        PlayerPrefs::ResetForTests();
        PlayerPrefs::DeleteAll();
        DesktopControls::Install();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        DesktopControls::Install();
    }
    // Saves the store, forgets it, and starts again as the next run of the game would.
    static void Restart() {
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::ResetForTests();
        DesktopControls::Install();
    }
};

}  // namespace

TEST_F(Bindings, EachDefaultKeyPressesWhatTheGameAlwaysReadForIt) {
    struct Case {
        KeyCode physical;
        KeyCode game;
    };
    const Case cases[] = {
        {KeyCode::Space, KeyCode::Space}, {KeyCode::Z, KeyCode::Z},           {KeyCode::F, KeyCode::F},
        {KeyCode::I, KeyCode::I},         {KeyCode::C, KeyCode::C},           {KeyCode::R, KeyCode::R},
        {KeyCode::P, KeyCode::P},         {KeyCode::Alpha1, KeyCode::Alpha1}, {KeyCode::Alpha5, KeyCode::Alpha5},
        {KeyCode::F12, KeyCode::F12},     {KeyCode::Escape, KeyCode::Escape},
        // Walking is read by the window from the bound keys; the keys themselves pass through.
        {KeyCode::W, KeyCode::W},         {KeyCode::UpArrow, KeyCode::UpArrow},
        // Keys no action uses (the developer aids) reach the game untouched.
        {KeyCode::O, KeyCode::O},         {KeyCode::B, KeyCode::B},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputBindings::Translate(c.physical), c.game) << InputBindings::KeyName(c.physical);
    EXPECT_EQ(InputBindings::ActionOf(KeyCode::UpArrow), DesktopControls::WalkForward);
    EXPECT_EQ(InputBindings::ActionOf(KeyCode::S), DesktopControls::WalkBack);
    EXPECT_EQ(InputBindings::ActionOf(KeyCode::O), "");
}

TEST_F(Bindings, NoKeyIsBoundTwiceByDefault) {
    const auto& actions = InputBindings::actions();
    for (size_t a = 0; a < actions.size(); ++a)
        for (KeyCode key : actions[a].defaults) {
            if (key == KeyCode::None) continue;
            EXPECT_EQ(InputBindings::ActionOf(key), actions[a].id) << InputBindings::KeyName(key);
        }
}

TEST_F(Bindings, AReboundKeyPressesItsActionAndTheOldKeyPressesNothing) {
    ASSERT_TRUE(InputBindings::Rebind(DesktopControls::Jump, 0, KeyCode::Q));
    EXPECT_EQ(InputBindings::Translate(KeyCode::Q), KeyCode::Space);
    // Space is the jump's game key, and no slot holds it now.
    EXPECT_EQ(InputBindings::Translate(KeyCode::Space), KeyCode::None);
    EXPECT_EQ(InputBindings::KeyFor(KeyCode::Space), KeyCode::Q);
}

TEST_F(Bindings, AKeyBoundElsewhereIsSwappedNotDuplicated) {
    // The tool's key onto the inventory: the tool takes the inventory's old key.
    ASSERT_TRUE(InputBindings::Rebind(DesktopControls::Inventory, 0, KeyCode::F));
    EXPECT_EQ(InputBindings::Bound(DesktopControls::Inventory, 0), KeyCode::F);
    EXPECT_EQ(InputBindings::Bound(DesktopControls::UseTool, 0), KeyCode::I);
    EXPECT_EQ(InputBindings::Translate(KeyCode::F), KeyCode::I);
    EXPECT_EQ(InputBindings::Translate(KeyCode::I), KeyCode::F);

    // Into an empty second slot: the key leaves its first action empty-handed there.
    ASSERT_TRUE(InputBindings::Rebind(DesktopControls::Jump, 1, KeyCode::R));
    EXPECT_EQ(InputBindings::Bound("rotate", 0), KeyCode::None);
    EXPECT_EQ(InputBindings::Translate(KeyCode::R), KeyCode::Space);

    // Within one action the two slots trade places.
    ASSERT_TRUE(InputBindings::Rebind(DesktopControls::WalkForward, 0, KeyCode::UpArrow));
    EXPECT_EQ(InputBindings::Bound(DesktopControls::WalkForward, 0), KeyCode::UpArrow);
    EXPECT_EQ(InputBindings::Bound(DesktopControls::WalkForward, 1), KeyCode::W);
}

TEST_F(Bindings, FixedActionsAndMouseButtonsAreRefused) {
    EXPECT_FALSE(InputBindings::Rebind("pause", 0, KeyCode::Q));
    // Taking Escape away from the pause menu would swap it onto another action.
    EXPECT_FALSE(InputBindings::Rebind(DesktopControls::Jump, 0, KeyCode::Escape));
    EXPECT_FALSE(InputBindings::Rebind(DesktopControls::Jump, 0, KeyCode::Mouse0));
    EXPECT_FALSE(InputBindings::Rebind(DesktopControls::Jump, 2, KeyCode::Q));
    EXPECT_FALSE(InputBindings::Rebind("no such action", 0, KeyCode::Q));
    EXPECT_EQ(InputBindings::Bound(DesktopControls::Jump, 0), KeyCode::Space);
    EXPECT_EQ(InputBindings::Translate(KeyCode::Escape), KeyCode::Escape);
}

TEST_F(Bindings, RebindingsComeBackAtTheNextStartAndResetRemovesThem) {
    ASSERT_TRUE(InputBindings::Rebind(DesktopControls::Inventory, 0, KeyCode::F));
    ASSERT_TRUE(InputBindings::Rebind(DesktopControls::WalkForward, 1, KeyCode::Tab));
    Restart();
    EXPECT_EQ(InputBindings::Bound(DesktopControls::Inventory, 0), KeyCode::F);
    EXPECT_EQ(InputBindings::Bound(DesktopControls::UseTool, 0), KeyCode::I);
    EXPECT_EQ(InputBindings::Bound(DesktopControls::WalkForward, 1), KeyCode::Tab);
    EXPECT_EQ(PlayerPrefs::GetString("binding.inventory"), "F,");

    InputBindings::ResetToDefaults();
    Restart();
    EXPECT_EQ(InputBindings::Bound(DesktopControls::Inventory, 0), KeyCode::I);
    EXPECT_EQ(InputBindings::Bound(DesktopControls::WalkForward, 1), KeyCode::UpArrow);
    EXPECT_FALSE(PlayerPrefs::HasKey("binding.inventory"));
}

TEST_F(Bindings, ADamagedEntryFallsBackToItsDefaultWithALogLine) {
    struct Case {
        const char* why;
        const char* stored;   // nullptr: an int where a text belongs
    };
    const Case cases[] = {
        {"an unknown key", "Hyper,"},
        {"too many keys", "Q,E,T"},
        {"the same key twice", "Q,Q"},
        {"a key another action holds", "I,"},
        {"not a text", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString("binding.jump", c.stored);
        else PlayerPrefs::SetInt("binding.jump", 7);
        // A good entry next to it still counts.
        PlayerPrefs::SetString("binding.use_tool", "G,");
        engine::LogCapture log;
        Restart();
        EXPECT_EQ(InputBindings::Bound(DesktopControls::Jump, 0), KeyCode::Space);
        EXPECT_EQ(InputBindings::Bound(DesktopControls::Jump, 1), KeyCode::None);
        EXPECT_EQ(InputBindings::Bound(DesktopControls::UseTool, 0), KeyCode::G);
        EXPECT_TRUE(log.Contains("The key binding \"binding.jump\" is damaged")) << Text(log);
        EXPECT_FALSE(log.Contains("binding.use_tool")) << Text(log);
    }
}

TEST_F(Bindings, ACaptureTakesOneKeyOnce) {
    EXPECT_FALSE(InputBindings::capturing());
    InputBindings::Capture(KeyCode::Q);   // ignored: nobody asked
    EXPECT_FALSE(InputBindings::TakeCaptured());
    InputBindings::BeginCapture();
    EXPECT_TRUE(InputBindings::capturing());
    InputBindings::Capture(KeyCode::Q);
    InputBindings::Capture(KeyCode::E);   // the capture ended with the first key
    EXPECT_FALSE(InputBindings::capturing());
    EXPECT_EQ(InputBindings::TakeCaptured(), KeyCode::Q);
    EXPECT_FALSE(InputBindings::TakeCaptured());
}

TEST(KeyNames, EveryNamedKeyReadsBackFromItsName) {
    for (int k = int(KeyCode::A); k <= int(KeyCode::F12); ++k) {
        std::string name = InputBindings::KeyName(KeyCode(k));
        ASSERT_FALSE(name.empty()) << k;
        EXPECT_EQ(InputBindings::KeyByName(name), KeyCode(k)) << name;
    }
    EXPECT_EQ(InputBindings::KeyByName("space"), KeyCode::Space);
    EXPECT_EQ(InputBindings::KeyByName(""), KeyCode::None);
    EXPECT_FALSE(InputBindings::KeyByName("Hyper"));
    EXPECT_EQ(InputBindings::KeyName(KeyCode::Mouse0), "");
}

// The touch controls' stand-ins on the desktop: hidden while keys, mouse or a pad are used,
// back at the first touch; and the action button's prompt naming the key or the pad's button.
TEST_F(Bindings, TheTouchControlsHideUntilATouchAndThePromptNamesWhatPressesTheButton) {
    testing_support::SceneFixture scene;
    engine::GameObject* touch = scene.Create("TouchControls");
    auto* group = touch->AddComponent<engine::CanvasGroup>();
    touch->AddComponent<TouchControlsAutoHide>();
    engine::GameObject* button = scene.Create("ActionButton");
    auto* prompt = button->AddComponent<InputPrompt>();
    prompt->gameKey = KeyCode::Z;
    prompt->mouse = "click";
    prompt->gamepad = "RT";
    prompt->label = button->AddComponent<engine::Text>();

    struct Case {
        const char* what;
        std::function<void()> use;
        float alpha;
        const char* prompt;
    };
    const Case cases[] = {
        {"keys and mouse", [] { engine::InputFeed::SetLastDevice(engine::InputDevice::KeyboardMouse); }, 0.0f, "Z / click"},
        {"a touch", [] { engine::InputFeed::TouchBegin(0, {100, 100}); }, 1.0f, ""},
        {"a gamepad", [] { engine::InputFeed::SetLastDevice(engine::InputDevice::Gamepad); }, 0.0f, "RT"},
        {"a rebound key", [] {
             engine::InputFeed::SetLastDevice(engine::InputDevice::KeyboardMouse);
             InputBindings::Rebind(DesktopControls::Action, 0, KeyCode::Q);
         }, 0.0f, "Q / click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.use();
        scene.StepFrames(1);
        EXPECT_EQ(group->alpha, c.alpha);
        EXPECT_EQ(prompt->label->text, c.prompt);
    }
    // A captioned button keeps its caption and names its key in brackets; on touch, the caption.
    prompt->caption = "CRAFT";
    prompt->gameKey = KeyCode::C;
    prompt->mouse.clear();
    scene.StepFrames(1);
    EXPECT_EQ(prompt->label->text, "CRAFT  [C]");
    engine::InputFeed::TouchBegin(1, {10, 10});
    scene.StepFrames(1);
    EXPECT_EQ(prompt->label->text, "CRAFT");
    // Without hardware input (a phone), the touch controls always show.
    CrossPlatformInputManager::set_hardwareInput(false);
    scene.StepFrames(1);
    EXPECT_EQ(group->alpha, 1.0f);
    CrossPlatformInputManager::ResetAll();
    engine::InputFeed::ResetAll();
}
