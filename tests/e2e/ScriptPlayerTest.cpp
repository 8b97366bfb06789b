// The input script played into a stepped scene as the window's loop plays it: keys through the
// window's input handling, a click on a text found on screen, touches, and a line that cannot be
// played.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "app/window/PointerLock.h"
#include "app/window/SdlInput.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiTestSupport.h"

using namespace engine;
using namespace ui_test;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

app::ScriptPlayer Script(const std::string& text) {
    std::vector<app::ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(app::ParseInputScript(text, events, error)) << error;
    return app::ScriptPlayer(std::move(events), "test.script");
}

// The headless loop: the script feeds the frame's events, then one frame of 1/60 s runs.
struct Loop {
    explicit Loop(app::ScriptPlayer s) : script(std::move(s)) { InputFeed::ResetAll(); }
    ~Loop() { InputFeed::ResetAll(); }
    bool Frame(testing_support::SceneFixture& scene) {
        const double now = double(frames) * testing_support::SceneFixture::kFrame;
        if (!script.Feed(now, kWidth, kHeight, input, pointer)) return false;
        input.EndOfEvents(float(testing_support::SceneFixture::kFrame), kWidth, kHeight, false);
        scene.StepFrames(1);
        ++frames;
        return true;
    }
    app::ScriptPlayer script;
    app::SdlInput input;
    app::PointerLock pointer;
    long long frames = 0;
};

// Notes, every frame, whether the I key went down, is held, or came up.
class KeyWatcher : public Component {
public:
    void Update() override {
        std::string frame;
        if (Input::GetKeyDown(KeyCode::I)) frame += "down ";
        if (Input::GetKey(KeyCode::I)) frame += "held ";
        if (Input::GetKeyUp(KeyCode::I)) frame += "up ";
        if (Input::GetAxis("Vertical") > 0) frame += "walk ";
        if (Input::touchCount() > 0) frame += "touch ";
        frames.push_back(frame);
    }
    std::vector<std::string> frames;
};

Button* LabelledButton(UiScene& scene, const std::string& label, const Place& place, int& clicks) {
    GameObject* object = UiObject(label, scene.root(), place);
    object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    GameObject* text = UiObject("Text", object->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    text->AddComponent<Text>()->text = label;
    return button;
}

}  // namespace

TEST(ScriptPlayer, KeysArriveAtTheirTimeAndAPressLastsOneFrame) {
    UiScene scene;
    auto* watcher = scene.Create("Watcher")->AddComponent<KeyWatcher>();
    Loop loop(Script("0.05 press I\n0.1 down W\n+0.05 up W\n0.2 tap 10 10\n"));
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(loop.Frame(scene));
    const std::vector<std::string>& f = watcher->frames;
    // 0.05 s falls on the fourth frame (3/60 s); the press is down and held in it, up in the next.
    EXPECT_EQ(f[2], "");
    EXPECT_EQ(f[3], "down held ");
    EXPECT_EQ(f[4], "up ");
    EXPECT_EQ(f[5], "");
    // W walks through the window's smoothed axes: from the frame it goes down until the axis has
    // run out after it came up.
    EXPECT_EQ(f[5], "");
    EXPECT_EQ(f[6], "walk ");
    EXPECT_EQ(f[8], "walk ");
    // The tap's touch is seen in its frame and the next (when it ends).
    EXPECT_EQ(f[12], "touch ");
    EXPECT_EQ(f[13], "touch ");
    EXPECT_EQ(f[14], "");
    EXPECT_TRUE(loop.script.finished());
}

TEST(ScriptPlayer, AClickOnATextPressesTheButtonShowingIt) {
    UiScene scene;
    int newGame = 0, settings = 0;
    LabelledButton(scene, "New game", TopLeft(100, 100, 200, 60), newGame);
    LabelledButton(scene, "Settings", TopLeft(100, 200, 200, 60), settings);
    scene.StepFrames(1);   // the layout places the buttons
    engine::LogCapture log;
    // Case and spacing are read as a person reads them.
    Loop loop(Script("0 click \"new   GAME\"\n0.1 click \"Settings\"\n0.2 click 200 230\n"));
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(loop.Frame(scene)) << loop.script.error();
    EXPECT_EQ(newGame, 1);
    EXPECT_EQ(settings, 2);
    EXPECT_TRUE(log.Contains("Input script line 1 at 0.00 s: click \"new   GAME\" at (200, 130)"));
}

TEST(ScriptPlayer, ATextThatIsNotOnScreenStopsTheScriptNamingTheLineAndWhatIsShown) {
    UiScene scene;
    int clicks = 0;
    Button* button = LabelledButton(scene, "Continue", TopLeft(100, 100, 200, 60), clicks);
    scene.StepFrames(1);
    Loop loop(Script("0 press I\n0.1 click \"Continue\"\n"));
    button->gameObject()->SetActive(false);
    bool played = true;
    for (int i = 0; i < 10 && played; ++i) played = loop.Frame(scene);
    EXPECT_FALSE(played);
    EXPECT_EQ(loop.script.error(), "test.script line 2: no text \"Continue\" is on screen to click (none is)");
    button->gameObject()->SetActive(true);
    EXPECT_FALSE(loop.Frame(scene));   // nothing more plays
    EXPECT_EQ(clicks, 0);
}

TEST(ScriptPlayer, QuitEndsTheRunAfterItsFrame) {
    UiScene scene;
    Loop loop(Script("0.5 quit\n"));
    while (!loop.script.quit()) ASSERT_TRUE(loop.Frame(scene));
    EXPECT_EQ(loop.frames, 31);   // the frame that reaches 0.5 s plays too
}

TEST(ScriptPlayer, GamepadLinesPlayOnAVirtualPadThroughTheWindowsInputHandling) {
    testing_support::SceneFixture scene;
    auto* watcher = scene.Create("Watcher")->AddComponent<KeyWatcher>();
    Loop loop(Script("0.1 pad stick left 0 1\n0.2 pad press y\n0.5 pad stick left 0 0\n"));
    for (int i = 0; i < 45; ++i) ASSERT_TRUE(loop.Frame(scene)) << loop.script.error();
    EXPECT_EQ(loop.input.gamepadCount(), 1);
    const auto& f = watcher->frames;
    ASSERT_EQ(f.size(), 45u);
    EXPECT_EQ(f[3], "") << "the pad walked before its line";
    EXPECT_NE(f[8].find("walk"), std::string::npos) << f[8];
    // North is the inventory's key: down in one frame, up in the next.
    EXPECT_EQ(std::count(f.begin(), f.end(), "down held walk "), 1);
    EXPECT_EQ(std::count(f.begin(), f.end(), "up walk "), 1);
    EXPECT_EQ(f[40], "") << "the stick let go but the player still walks";
}
