// The window's gamepad, key rebinding and focus handling, fed SDL events as the window's loop
// hands them on. The gamepad is SDL's virtual joystick: its button and axis changes come back as
// SDL's own game-controller events, mapped by SDL, exactly as a pad plugged in would send them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>

#include "app/window/PointerLock.h"
#include "app/window/SdlInput.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "items/UI_Inventory.h"
#include "platform/input/DesktopControls.h"
#include "player/controls/FirstPersonController.h"
#include "tests/e2e/WindowLoop.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using e2e::kHeight;
using e2e::Key;
using e2e::kWidth;

namespace {

// A pad on SDL's virtual joystick driver, attached for the test's length.
class VirtualPad {
public:
    VirtualPad() {
        // SDL can drop pad input while none of its windows has the keyboard focus; the hint lets
        // it through regardless.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    // The pad goes while the subsystem is still up, and the queue is emptied afterwards so that
    // its last events do not reach the next test's window.
    ~VirtualPad() {
        Detach();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    bool Attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // As many axes and buttons as the controller enums have, so Button and Axis can pass an
        // enumerator straight on as the joystick's raw index.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ < 0) return false;
        joystick_ = SDL_JoystickOpen(index_);
        return joystick_ != nullptr;
    }
    // Closes the handle before removing the device, then resets both fields. A second call
    // therefore does nothing, which the destructor relies on after a test has pulled the pad out
    // itself, and Attach can start over.
    void Detach() {
        if (joystick_) SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }
    void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    bool ok() const { return initialised_; }

private:
    bool initialised_ = false;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// All other fields, the window's ID among them, stay zero.
SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

// The window's loop around a stepped scene, with SDL's queue as the source of pad events.
struct Window : e2e::WindowLoop {
    // Hands on whatever SDL queued (the pad's events).
    void Pump() {
        // Setting a virtual button or axis just stores its value; this update turns the change
        // into queued events. A test that skips Pump after Button or Axis sees no change in Input.
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) Send(e);
    }
};

// Shared state as a fresh process has it, before and after each test.
struct CleanState {
    CleanState() { Reset(); }
    ~CleanState() { Reset(); }
    // Preferences, key bindings, cursor and focus are process-wide, so what one test stores or
    // rebinds would otherwise steer the next. Focus is given back in case a test ended without it.
    static void Reset() {
        e2e::CleanCursor::Reset();
        PlayerPrefs::DeleteAll();
        DesktopControls::Install();
        app::FocusChanged(true);
    }
};

// A pad plugged into a window whose player looks around.
struct PadFixture : ::testing::Test {
    // The members are destroyed in reverse order: window, pad, scene, and this one last, so the
    // final reset comes after everything that could still change the shared state.
    CleanState clean;
    testing_support::SceneFixture scene;
    VirtualPad pad;
    Window window;

    void SetUp() override {
        ASSERT_TRUE(pad.ok()) << SDL_GetError();
        ASSERT_TRUE(pad.Attach()) << SDL_GetError();
        // Delivers SDL's device-added event, on which the window opens the pad; until then its
        // gamepad count does not include it.
        window.Pump();
        ASSERT_EQ(window.input.gamepadCount(), 1);
        Cursor::set_lockState(CursorLockMode::Locked);
    }
};

}  // namespace

// Each case goes through two input frames, a press and a release. The keys are the ones the game's
// code asks for, so the game needs no gamepad code of its own to react to a button.
TEST_F(PadFixture, TheButtonsPressTheKeysTheGameReadsForTheirActions) {
    struct Case {
        const char* what;
        SDL_GameControllerButton button;
        KeyCode key;
    };
    const Case cases[] = {
        {"south jumps", SDL_CONTROLLER_BUTTON_A, KeyCode::Space},
        {"north opens the inventory", SDL_CONTROLLER_BUTTON_Y, KeyCode::I},
        {"west turns the preview", SDL_CONTROLLER_BUTTON_X, KeyCode::R},
        {"back opens the crafting", SDL_CONTROLLER_BUTTON_BACK, KeyCode::C},
        {"the right bumper uses the tool", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::F},
        {"start is the pause menu's key", SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Locked anew so that each case starts alike, whatever the last button did to the cursor.
        Cursor::set_lockState(CursorLockMode::Locked);
        pad.Button(c.button, true);
        window.Pump();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKey(c.key));
        EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
        // The named button must follow Space: true in the south case and false in the other five,
        // which shows that no other button leaks into the jump.
        EXPECT_EQ(Input::GetButtonDown("Jump"), c.key == KeyCode::Space);
        // Closes the input frame, so the release below counts as a later frame than the press.
        InputFeed::EndFrame();
        pad.Button(c.button, false);
        window.Pump();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        InputFeed::EndFrame();
    }
}

TEST_F(PadFixture, TheRightTriggerHoldsTheActionButtonAndTheShouldersStepTheHotbar) {
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    window.Pump();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));
    InputFeed::EndFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Z));
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    window.Pump();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Z));
    InputFeed::EndFrame();

    // From the first button: back wraps round to the fifth, the left trigger steps forward.
    pad.Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    window.Pump();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha5));
    InputFeed::EndFrame();
    pad.Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    window.Pump();
    // The step back left the hotbar on the fifth button, so one step forward wraps round to the
    // first.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha1));
    InputFeed::EndFrame();
    // A trigger held down steps once.
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);
    window.Pump();
    // From 32767 to 30000 the axis changed but the trigger was not let go; taking that for a new
    // pull would have stepped from the first button to the second.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Alpha2));
}

TEST_F(PadFixture, TheLeftStickWalksAndTheRightStickLooksWithItsOwnSensitivityAndInversion) {
    // SDL's stick axes grow to the right and downwards, so forward and up are negative here while
    // the game's Vertical and Mouse Y are expected positive.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);   // pushed away from the player
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);   // up
    window.Pump();
    window.Frame(scene);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // Taken at the default sensitivity, as the measure for the doubled one below.
    const float lookX = Input::GetAxis("Mouse X");
    EXPECT_GT(lookX, 0.0f);
    EXPECT_GT(Input::GetAxis("Mouse Y"), 0.0f);

    PlayerPrefs::SetFloat(DesktopControls::kGamepadLookSensitivity, 2.0f);
    PlayerPrefs::SetInt(DesktopControls::kGamepadInvertY, 1);
    // The sticks have not moved since the last frame, so any difference comes from the two
    // settings, which therefore must be read while playing and not just at the start.
    window.Frame(scene);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f * lookX);
    EXPECT_LT(Input::GetAxis("Mouse Y"), 0.0f);

    // Inside the dead zone the stick is at rest.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -3000);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    window.Pump();
    window.Frame(scene);
    // 3000 of 32768 is about 9 percent of the stick's travel, small enough to count as a resting
    // stick's drift.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(PadFixture, APadPulledOutWhileWalkingStopsThePlayerAndOneComingBackIsOpened) {
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    window.Pump();
    window.Frame(scene);
    ASSERT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    ASSERT_TRUE(Input::GetKey(KeyCode::Z));

    // The stick and the trigger are still held as the pad goes. Input has to drop both with it, or
    // the player would walk on with no pad left to stop him.
    pad.Detach();
    window.Pump();
    EXPECT_EQ(window.input.gamepadCount(), 0);
    window.Frame(scene);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Z));

    ASSERT_TRUE(pad.Attach());
    window.Pump();
    EXPECT_EQ(window.input.gamepadCount(), 1);
}

// Input is asked for the key the game's code reads, not the one on the keyboard: with Jump rebound
// to Q, pressing Q makes GetKey(Space) true, and the real Space bar no longer does.
TEST(WindowKeys, AReboundKeyPressesItsActionAndTheSettingsCaptureTakesTheNextKey) {
    CleanState clean;
    testing_support::SceneFixture scene;
    Window window;
    ASSERT_TRUE(InputBindings::Rebind(DesktopControls::Jump, 0, KeyCode::Q));
    ASSERT_TRUE(InputBindings::Rebind(DesktopControls::WalkForward, 0, KeyCode::T));
    window.Send(Key(SDLK_q, true));
    window.Send(Key(SDLK_t, true));
    window.Frame(scene);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_GT(Input::GetAxis("Vertical"), 0.0f) << "the rebound walking key does not walk";
    window.Send(Key(SDLK_q, false));
    window.Send(Key(SDLK_t, false));
    window.Send(Key(SDLK_SPACE, true));
    window.Send(Key(SDLK_w, true));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "the old jump key still jumps";
    // The old keys stay down for 30 frames, so any easing of the axis after T was let go has run
    // out before it is compared with exactly zero.
    for (int i = 0; i < 30; ++i) window.Frame(scene);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f) << "the old walking key still walks";
    window.Send(Key(SDLK_SPACE, false));
    window.Send(Key(SDLK_w, false));

    // While the settings wait for a key, the key goes to them and not to the game, Escape too.
    InputBindings::BeginCapture();
    window.Send(Key(SDLK_ESCAPE, true));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(InputBindings::TakeCaptured(), KeyCode::Escape);
    window.Frame(scene);
    // Each capture is begun anew, first for Escape and now for G, and the key is collected with
    // TakeCaptured.
    InputBindings::BeginCapture();
    window.Send(Key(SDLK_g, true));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::G));
    EXPECT_EQ(InputBindings::TakeCaptured(), KeyCode::G);
}

namespace {
// The ocean scene as the game starts it, with a pad plugged in.
struct OceanPad : PadFixture {
    void SetUp() override {
        // A static that outlives the scene: an inventory left open by another test would carry
        // over into this one. TearDown clears it again.
        UI_Inventory::isOpen = false;
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
        // Comes after the scene is loaded, so the fixture's cursor lock is set on top of whatever
        // loading did. The two frames that follow check that the running scene keeps it.
        PadFixture::SetUp();
        Frames(2);
        ASSERT_TRUE(Window::Locked());
    }
    void TearDown() override { UI_Inventory::isOpen = false; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window.Frame(scene);
    }
    // A whole frame runs between press and release, so scripts that look at the key once a frame
    // see both edges.
    void Tap(SDL_GameControllerButton button) {
        pad.Button(button, true);
        window.Pump();
        Frames(1);
        pad.Button(button, false);
        window.Pump();
        Frames(1);
    }
    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
};
}  // namespace

TEST_F(OceanPad, TheSticksWalkAndTurnThePlayer) {
    auto* player = FindObjectOfType<FirstPersonController>();
    ASSERT_NE(player, nullptr);
    Vector3 start = player->transform()->position();
    float heading = player->transform()->eulerAngles().y;
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    window.Pump();
    Frames(60);
    // The sticks are centred and a frame is run before measuring, so the next steps start from a
    // player at rest.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    window.Pump();
    Frames(1);
    Vector3 moved = player->transform()->position() - start;
    // Height is left out, so a rise or fall does not pass for walking. The view turns meanwhile
    // and bends the path, so this is the distance from the start, not the length walked.
    EXPECT_GT(std::sqrt(moved.x * moved.x + moved.z * moved.z), 0.5f) << "the left stick did not walk";
    // The remainder folds the difference into -180 to 180 degrees: from 350 to 20 it is -330,
    // which becomes a turn of 30.
    EXPECT_GT(std::fabs(std::remainder(player->transform()->eulerAngles().y - heading, 360.0f)), 10.0f)
        << "the right stick did not turn the view";
}

// Walks one round trip: start opens the menu, down twice reaches Settings, south opens it, east
// closes it, up and south resume. The cursor is free while the menu is up and locked again after
// it, which is what tells menu from play.
TEST_F(OceanPad, StartPausesAndTheDpadAndSouthButtonWorkThePauseMenu) {
    Tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(Shown("MenuPanel")) << "start did not open the pause menu";
    EXPECT_FALSE(Window::Locked());
    // The focus goes to the first button from the top; a frame shows it on screen.
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    window.Pump();
    // The focus is asked for its rectangle at the window's size; an empty result means that no
    // button has it.
    auto focus = window.input.focus().Rect(kWidth, kHeight);
    ASSERT_TRUE(focus.has_value()) << "the d-pad focused nothing";
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    window.Pump();
    Frames(1);
    // Down again reaches Settings; south clicks it, east backs out of it.
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    window.Pump();
    Frames(1);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    window.Pump();
    Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(Shown("SettingPanel")) << "south did not click the focused Settings button";
    Tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Shown("SettingPanel")) << "east did not close the settings";
    EXPECT_TRUE(Shown("MenuPanel"));
    // Up to Continue, and south goes back to the raft.
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    window.Pump();
    Frames(1);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    window.Pump();
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Shown("MenuPanel"));
    EXPECT_TRUE(Window::Locked());
}

TEST_F(OceanPad, LosingFocusPausesAndMutesUnlessThePlayerTurnedThatOff) {
    struct Case {
        int pause, mute;   // the stored switches; -1: never set (both default to on)
    };
    // The unset case must stay first: stored switches last through the loop, so a -1 further down
    // would find the value of the case before it. As an example, {0, 1} expects no menu and volume
    // 0, and {1, 0} the menu and volume 1.
    for (const Case& c : {Case{-1, -1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE("pause " + std::to_string(c.pause) + ", mute " + std::to_string(c.mute));
        if (c.pause >= 0) PlayerPrefs::SetInt(DesktopControls::kPauseOnFocusLoss, c.pause);
        if (c.mute >= 0) PlayerPrefs::SetInt(DesktopControls::kMuteOnFocusLoss, c.mute);
        window.Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
        Frames(1);
        EXPECT_EQ(Shown("MenuPanel"), c.pause != 0);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.mute != 0 ? 0.0f : 1.0f);
        window.Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        Frames(1);
        EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f) << "the sound did not come back with the focus";
        // Back to play for the next case.
        if (Shown("MenuPanel")) Tap(SDL_CONTROLLER_BUTTON_START);
        ASSERT_FALSE(Shown("MenuPanel"));
        // With pausing off no menu was opened, so there is none whose closing could lock the
        // cursor; it is locked by hand for all cases.
        Cursor::set_lockState(CursorLockMode::Locked);
        Frames(1);
    }
}

TEST(WindowKeys, TheMouseLooksInvertedOnlyWhenTheSettingSaysSo) {
    CleanState clean;
    testing_support::SceneFixture scene;
    Window window;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // SDL counts y downwards, so -10 is a move up and Mouse Y is positive unless inverted. The
    // sign alone is compared, which leaves the mouse's sensitivity out of the test.
    motion.motion.yrel = -10;   // the mouse pushed away from the player
    for (int invert : {0, 1}) {
        PlayerPrefs::SetInt(DesktopControls::kInvertMouseY, invert);
        // Sent again for each setting, since the movement belongs to a single frame.
        window.Send(motion);
        window.Frame(scene);
        EXPECT_EQ(Input::GetAxis("Mouse Y") > 0, invert == 0) << "invert " << invert;
    }
}
