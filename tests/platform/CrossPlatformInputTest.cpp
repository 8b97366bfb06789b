// The cross-platform input layer: virtual buttons and axes with the device behind them, and the
// touch pad read as two axes, fed by pointer drags and, in the window, by the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "platform/input/CrossPlatformInputManager.h"
#include "platform/input/TouchControls.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// Notes, frame by frame, whether "Jump" read as just pressed.
class JumpReader : public Component {
public:
    // Frame numbers are kept rather than a flag, so a test sees both which frame read the press
    // and that no other did: a second edge would add a second entry.
    std::vector<int> downFrames;
    void Update() override {
        if (CrossPlatformInputManager::GetButtonDown("Jump")) downFrames.push_back(Time::frameCount());
    }
};

// Presses "Jump" from inside a frame, as an on-screen button does from its pointer handler.
class JumpPresser : public Component {
public:
    int pressAtFrame = -1;
    void Update() override {
        // Press and release are five frames apart: with pressAtFrame 3 the button goes down in
        // frame 3 and up in frame 8.
        if (Time::frameCount() == pressAtFrame) CrossPlatformInputManager::SetButtonDown("Jump");
        if (Time::frameCount() == pressAtFrame + 5) CrossPlatformInputManager::SetButtonUp("Jump");
    }
};

// A scope guard for the lock state, which is static and would otherwise leak into later tests. It
// ends with None rather than with the state it found.
struct CursorLock {
    explicit CursorLock(CursorLockMode mode) { Cursor::set_lockState(mode); }
    ~CursorLock() { Cursor::set_lockState(CursorLockMode::None); }
};

}  // namespace

TEST(CrossPlatformInput, AVirtualPressReadsAsJustPressedInTheNextFrameForEveryReaderWhateverTheOrder) {
    // The presser runs before the reader in one case and after it in the other.
    for (bool presserFirst : {true, false}) {
        SCOPED_TRACE(presserFirst ? "presser first" : "reader first");
        // The fixture is made anew for each order, since both passes expect the same frame
        // numbers.
        SceneFixture scene;
        JumpPresser* presser = nullptr;
        if (presserFirst) presser = scene.Create("Presser")->AddComponent<JumpPresser>();
        auto* reader = scene.Create("Reader")->AddComponent<JumpReader>();
        auto* second = scene.Create("Second reader")->AddComponent<JumpReader>();
        if (!presserFirst) presser = scene.Create("Presser")->AddComponent<JumpPresser>();
        // The press is made during frame 3 and must be read in frame 4 by both readers in both
        // orders. Were it visible at once, a reader running after the presser would see it in
        // frame 3 and one running before it in frame 4.
        presser->pressAtFrame = 3;

        scene.StepFrames(10);
        EXPECT_EQ(reader->downFrames, std::vector<int>{4});
        EXPECT_EQ(second->downFrames, std::vector<int>{4});
        EXPECT_FALSE(CrossPlatformInputManager::GetButton("Jump"));
    }
}

TEST(CrossPlatformInput, ButtonsHeldUntilReleasedAndEdgesOnlyOnChanges) {
    SceneFixture scene;
    scene.StepFrames(1);
    CrossPlatformInputManager::SetButtonDown("Fire");
    CrossPlatformInputManager::SetButtonDown("Fire");   // already held: no second press
    // The presses above come between frames, so this step is the one frame in which they read as
    // just made.
    scene.StepFrames(1);
    EXPECT_TRUE(CrossPlatformInputManager::GetButton("Fire"));
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonDown("Fire"));
    scene.StepFrames(1);
    EXPECT_TRUE(CrossPlatformInputManager::GetButton("Fire"));
    EXPECT_FALSE(CrossPlatformInputManager::GetButtonDown("Fire"));

    // A release has an edge of its own, which lasts one frame like that of the press.
    CrossPlatformInputManager::SetButtonUp("Fire");
    scene.StepFrames(1);
    EXPECT_FALSE(CrossPlatformInputManager::GetButton("Fire"));
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonUp("Fire"));
    scene.StepFrames(1);
    EXPECT_FALSE(CrossPlatformInputManager::GetButtonUp("Fire"));
    // A name no control has used reads as not pressed.
    EXPECT_FALSE(CrossPlatformInputManager::GetButtonDown("Unknown"));
}

TEST(CrossPlatformInput, TheDeviceStandsBehindTheVirtualControlsWhileHardwareInputIsOn) {
    SceneFixture scene;
    // No frame is stepped in this test: an axis or device button set here must read back at once,
    // unlike a virtual press.
    InputFeed::SetAxis("Horizontal", 0.5f);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Horizontal"), 0.5f);

    // A moved virtual control replaces the device and is not added to it: a sum with 0.5 would
    // read 0.25.
    CrossPlatformInputManager::SetAxis("Horizontal", -0.25f);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Horizontal"), -0.25f);
    CrossPlatformInputManager::SetAxis("Horizontal", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Horizontal"), -0.25f) << "NaN is ignored";
    CrossPlatformInputManager::SetAxisZero("Horizontal");
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Horizontal"), 0.5f) << "a resting control shows the device";

    // A space press in the window reads as a jump.
    InputFeed::SetButton("Jump", true);
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonDown("Jump"));
    EXPECT_TRUE(CrossPlatformInputManager::GetButton("Jump"));

    // The feed still holds 0.5 and a pressed Jump. The virtual axis rests and the virtual button
    // was not pressed, so with the device cut off both read as nothing.
    CrossPlatformInputManager::set_hardwareInput(false);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(CrossPlatformInputManager::GetButton("Jump"));
    // The switch is shared by the whole process, so it has to be on again before other tests run.
    CrossPlatformInputManager::ResetAll();
    EXPECT_TRUE(CrossPlatformInputManager::hardwareInput());
}

TEST(CrossPlatformInput, ARuntimeResetForgetsVirtualState) {
    {
        // This scene ends with the button still held and the axis at full, so the second one
        // starts right after unreleased input.
        SceneFixture scene;
        scene.StepFrames(5);
        CrossPlatformInputManager::SetButtonDown("Jump");
        CrossPlatformInputManager::SetAxis("Vertical", 1.0f);
    }
    SceneFixture scene;
    // Six frames go past the five after which the press was made, so a press kept with its frame
    // number would have its chance to show.
    scene.StepFrames(6);
    EXPECT_FALSE(CrossPlatformInputManager::GetButton("Jump"));
    EXPECT_FALSE(CrossPlatformInputManager::AxisExists("Vertical"));
}

TEST(TouchPad, DragsOnThePadReadAsTheAxesOfTheNextFrameOnly) {
    SceneFixture scene;
    GameObject* canvas = scene.Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    scene.Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* area = scene.Create("Touchpad", canvas->transform());
    auto* rect = area->AddComponent<RectTransform>();
    // The anchors span the right half of the canvas at full height, and with a zero sizeDelta the
    // pad is exactly that area.
    rect->set_anchorMin({0.5f, 0});
    rect->set_anchorMax({1, 1});
    rect->set_sizeDelta({0, 0});
    area->AddComponent<Image>();
    auto* pad = area->AddComponent<TouchPad>();
    scene.StepFrames(1);

    EventSystem* events = EventSystem::current();
    ASSERT_NE(events, nullptr);
    // Screen positions of the scripted pointer run from the top-left: moving down is looking down.
    events->SimulatePointerDown({900, 300});
    events->SimulatePointerMove({903, 300});   // below any drag threshold: still counts
    events->SimulatePointerMove({930, 310});
    // Both moves add up within the frame: (3, 0) and (27, 10) make (30, 10), and the vertical sign
    // flips because screen y grows downwards while the axis grows upwards.
    Vector2 expected = Vector2(30, -10) * TouchPad::DefaultSensitivity;
    EXPECT_EQ(TouchControls::GetAxes("Touchpad"), Vector2(0.0f)) << "not before the next frame";
    scene.StepFrames(1);
    EXPECT_NEAR(TouchControls::GetAxis("Touchpad", TouchAxis::Horizontal), expected.x, 1e-6f);
    EXPECT_NEAR(TouchControls::GetAxis("Touchpad", TouchAxis::Vertical), expected.y, 1e-6f);
    EXPECT_EQ(TouchControls::Find("Touchpad"), pad);
    scene.StepFrames(1);
    EXPECT_EQ(TouchControls::GetAxes("Touchpad"), Vector2(0.0f)) << "a finger at rest does not turn";

    // Only x is infinite here, yet both axes must stay at zero: the whole sample is dropped, not
    // just its bad half. The pointer is released where it last was, which adds no movement.
    pad->Feed({std::numeric_limits<float>::infinity(), 1});
    events->SimulatePointerUp({930, 310});
    scene.StepFrames(1);
    EXPECT_EQ(TouchControls::GetAxes("Touchpad"), Vector2(0.0f)) << "non-finite movement is ignored";
    EXPECT_EQ(TouchControls::GetAxes("Elsewhere"), Vector2(0.0f));
}

TEST(TouchPad, TheMouseLooksAsThePadDoesOnlyWhileTheCursorIsLocked) {
    SceneFixture scene;
    // The window's mouse axis is 0.1 per pixel: 5 units are 50 pixels of motion.
    InputFeed::SetAxis("Mouse X", 5.0f);
    InputFeed::SetAxis("Mouse Y", -2.5f);
    // No pad is created in this scene, so whatever this name reads below comes from the mouse
    // alone.
    EXPECT_EQ(TouchControls::GetAxes("Touchpad"), Vector2(0.0f)) << "a free cursor points, it does not look";
    CursorLock locked(CursorLockMode::Locked);
    Vector2 axes = TouchControls::GetAxes("Touchpad");
    // The axis is turned back into pixels before the sensitivity applies: 5 / 0.1 is 50 and -2.5 /
    // 0.1 is -25. The vertical sign is kept, unlike that of a pointer drag.
    EXPECT_NEAR(axes.x, 50 * TouchPad::DefaultSensitivity, 1e-6f);
    EXPECT_NEAR(axes.y, -25 * TouchPad::DefaultSensitivity, 1e-6f);
    EXPECT_EQ(TouchControls::GetAxes("Other pad"), Vector2(0.0f));
    InputFeed::SetAxis("Mouse X", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isfinite(TouchControls::GetAxes("Touchpad").x));
}
