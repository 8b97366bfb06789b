// The loading screen, the intro's buttons and the small widgets.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/IntroMovieController.h"
#include "menus/LoadingUIScript.h"
#include "menus/MenuWidgets.h"
#include "tests/menus/MenuFixture.h"
#include "tools/AnimatedFishProgressBar.h"

using namespace engine;
using menu_testing::MenuFixture;

TEST(LoadingScreen, ThePercentageIsRoundedAndZeroShowsOnlyTheSign) {
    struct Case {
        float percent;
        const char* shown;
    };
    // Halves round up, so 0.5 gives 1%. Whatever rounds to zero loses its digit: 0.4 shows the
    // bare sign, just as 0 does.
    for (const Case& c : {Case{45.6f, "46%"}, Case{0.0f, "%"}, Case{0.4f, "%"}, Case{0.5f, "1%"}, Case{90.0f, "90%"},
                          Case{100.0f, "100%"}})
        EXPECT_EQ(LoadingUIScript::FormatPercent(c.percent), c.shown) << c.percent;
}

TEST(LoadingScreen, TheCaptionCyclesThroughUpToThreeDotsAndNeverExceedsTenCharacters) {
    std::string caption = "LOADING";
    std::vector<std::string> seen;
    // Eight steps are two full rounds of four. Each result is fed back in, so the caption itself
    // is the only state. LOADING has seven letters, and three dots bring it to the limit of ten.
    for (int step = 0; step < 8; ++step) {
        caption = LoadingUIScript::NextCaption(caption, 3);
        EXPECT_LE(caption.size(), 10u);
        seen.push_back(caption);
    }
    const std::vector<std::string> expected = {"LOADING.", "LOADING..", "LOADING...", "LOADING",
                                               "LOADING.", "LOADING..", "LOADING...", "LOADING"};
    EXPECT_EQ(seen, expected);
    // It starts from whatever the text holds.
    EXPECT_EQ(LoadingUIScript::NextCaption("", 3), ".");
}

namespace {
struct LoadingScreenObjects {
    LoadingUIScript* script;
    Text* caption;
    Text* percent;
    AnimatedFishProgressBar* bar;
    // All references are set before the first frame is stepped, which is when the script begins to
    // use them. The last argument selects the demonstration, which loads no scene.
    explicit LoadingScreenObjects(MenuFixture& scene, const std::string& sceneName, bool test = false) {
        GameObject* root = scene.Create("LoadingScreen");
        caption = scene.Create("Caption", root->transform())->AddComponent<Text>();
        caption->text = "LOADING";
        percent = scene.Create("Percent", root->transform())->AddComponent<Text>();
        GameObject* track = scene.Create("Track", root->transform());
        track->AddComponent<RectTransform>();
        GameObject* marker = scene.Create("Fish", track->transform());
        auto* rect = marker->AddComponent<RectTransform>();
        rect->set_anchoredPosition({-100, 0});   // at the left bound: no progress yet
        bar = track->AddComponent<AnimatedFishProgressBar>();
        bar->_progress = rect;
        // The bounds are the marker's x range, 200 units wide, so a progress of 0.6 belongs to x =
        // 20.
        bar->_boards = {-100, 100};
        script = root->AddComponent<LoadingUIScript>();
        script->_text = caption;
        // The two _progress fields differ: the script's is the percentage text, the bar's is the
        // moving marker.
        script->_progress = percent;
        script->_progressBar = bar;
        script->_sceneName = sceneName;
        script->_isTest = test;
    }
};
}  // namespace

TEST(LoadingScreen, ItLoadsItsSceneShowingProgressEvenWhileTheGameIsPaused) {
    MenuFixture scene;
    LoadingScreenObjects ui(scene, "MainMenu");
    // Scaled time stands still from here on. The load must go on regardless, while the caption,
    // which runs on scaled time, must not move.
    Time::set_timeScale(0);
    // Frames of 0.6 s of real time: the progress is polled every frame and the load moves on by
    // 0.3 at each frame's end; a running caption would have stepped by the third.
    scene.StepFrames(3, 0.6);
    EXPECT_NEAR(ui.bar->Progress(), 0.6f, 1e-4f);
    EXPECT_EQ(ui.percent->text, "60%");
    EXPECT_EQ(ui.caption->text, "LOADING");
    scene.StepFrames(3, 0.6);
    // The time scale is static, so it is put back for the tests that follow.
    Time::set_timeScale(1);
    EXPECT_EQ(MenuFixture::Loaded(), "MainMenu");
}

TEST(LoadingScreen, TheDemonstrationMovesTheBarWithoutLoadingAndTheCaptionStepsEverySecond) {
    MenuFixture scene;
    LoadingScreenObjects ui(scene, "MainMenu", true);
    // 25 steps of 0.4 make 10. The tolerance of 0.45 allows for one step more or less at the edge
    // of the second.
    scene.StepSeconds(1.0, 0.01);
    // 0.4 per cent every 0.04 seconds: ten per cent a second.
    EXPECT_NEAR(ui.bar->ProgressPercent(), 10.0f, 0.45f);
    // The extra 0.05 seconds carry the clock clearly past the first caption step.
    scene.StepSeconds(0.05, 0.01);
    EXPECT_EQ(ui.caption->text, "LOADING.");
    // Three more steps follow: two dots, three dots, then none again.
    scene.StepSeconds(3, 0.01);
    EXPECT_EQ(ui.caption->text, "LOADING");
    EXPECT_EQ(MenuFixture::Loaded(), "");
}

TEST(Intro, SkipReachesTheIntroSceneByItsLowerCaseName) {
    MenuFixture scene;
    scene.Create("Skip")->AddComponent<skipbutton>()->Skip();
    scene.StepFrames(1);
    // The scene is reported under its registered spelling, whatever case the button asked with.
    EXPECT_EQ(MenuFixture::Loaded(), "IntroScene");
    EXPECT_EQ(SceneManager::activeSceneName(), "IntroScene");
}

TEST(Intro, TheLoadPanelIsHiddenAtFirstAndTheButtonStopsTheMusicAndShowsIt) {
    MenuFixture scene;
    GameObject* panel = scene.Create("LoadPanel");
    auto* music = scene.Create("Music")->AddComponent<AudioSource>();
    auto* intro = scene.Create("Intro")->AddComponent<IntroMovieController>();
    intro->loadPanel = panel;
    intro->sceneMusic = music;
    // The panel is created active; the component's first frame is what hides it.
    scene.StepFrames(1);
    EXPECT_FALSE(panel->activeSelf());
    // The music is started by hand so that the button has something to stop.
    music->Play();
    intro->LoadIntroScene();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(music->isPlaying());
    scene.StepFrames(1);
    EXPECT_EQ(MenuFixture::Loaded(), "IntroScene");
}

TEST(Widgets, ASafeClosePanelClosesThreeSecondsAfterItsLastShowing) {
    MenuFixture scene;
    GameObject* panel = scene.Create("Notice");
    panel->AddComponent<SafeClose>();
    scene.StepSeconds(1);
    // Hiding and showing the panel restarts its three seconds. A countdown still running from the
    // first showing would end two seconds into the 2.9 second wait below and fail the next check.
    panel->SetActive(false);
    panel->SetActive(true);
    scene.StepSeconds(2.9);
    EXPECT_TRUE(panel->activeSelf());
    scene.StepSeconds(0.2);
    EXPECT_FALSE(panel->activeSelf());
}

TEST(Widgets, HideMouseConfinesAndHidesTheCursorAndEscapeTogglesIt) {
    MenuFixture scene;
    scene.Create("Mouse")->AddComponent<HideMouse>();
    scene.StepFrames(1);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
    EXPECT_FALSE(Cursor::visible());
    // The first Escape frees the pointer and the second confines it again. The frame after each
    // release makes the second one count as a new press.
    for (bool free : {true, false}) {
        InputFeed::KeyDown(KeyCode::Escape);
        scene.StepFrames(1);
        InputFeed::KeyUp(KeyCode::Escape);
        scene.StepFrames(1);
        EXPECT_EQ(Cursor::lockState(), free ? CursorLockMode::None : CursorLockMode::Confined);
        EXPECT_EQ(Cursor::visible(), free);
    }
    // The cursor state is static and would carry over into later tests.
    Cursor::set_lockState(CursorLockMode::None);
    Cursor::set_visible(true);
}

TEST(Widgets, RotateSpinsAHundredDegreesASecondAboutTheVerticalAxis) {
    MenuFixture scene;
    GameObject* deco = scene.Create("Deco");
    deco->transform()->set_eulerAngles({0, 30, 0});
    deco->AddComponent<Rotate>();
    scene.StepSeconds(0.5);
    // 30 degrees plus 0.5 seconds at 100 degrees a second is 80. The slack of 2 degrees equals
    // 0.02 seconds of turning.
    EXPECT_NEAR(deco->transform()->eulerAngles().y, 80.0f, 2.0f);
}
