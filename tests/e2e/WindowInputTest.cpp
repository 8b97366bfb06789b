// The window's keyboard and mouse handling, fed SDL events made by hand as the window's event
// loop hands them on: walking keys, the action click, and who holds the pointer when Escape or
// a click arrives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "app/window/PointerLock.h"
#include "app/window/SdlInput.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_Inventory.h"
#include "tests/e2e/WindowLoop.h"
#include "tests/support/SceneFixture.h"
#include "equipment/MultiButtonHandle.h"

using namespace engine;
using e2e::CleanCursor;
using e2e::kHeight;
using e2e::Key;
using e2e::kWidth;

namespace {

SDL_Event LeftButton(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = kWidth / 2;
    e.button.y = kHeight / 2;
    return e;
}

// The window's loop, with a key tapped and the action clicked as a player does.
struct Window : e2e::WindowLoop {
    using WindowLoop::WindowLoop;
    void Tap(SDL_Keycode key) {
        Send(Key(key, true));
        Send(Key(key, false));
    }
    void Click() {
        Send(LeftButton(true));
        Send(LeftButton(false));
    }
};

}  // namespace

TEST(WindowInput, ArrowKeysWalkOnlyOutsideDeveloperMode) {
    struct Case {
        app::ArrowKeys arrows;
        SDL_Keycode key;
        float forward;   // the sign "Vertical" takes while the key is held
    };
    const Case cases[] = {
        {app::ArrowKeys::Walk, SDLK_DOWN, -1},    {app::ArrowKeys::Walk, SDLK_UP, 1},
        {app::ArrowKeys::Walk, SDLK_s, -1},       {app::ArrowKeys::KeysOnly, SDLK_DOWN, 0},
        {app::ArrowKeys::KeysOnly, SDLK_UP, 0},   {app::ArrowKeys::KeysOnly, SDLK_s, -1},
        {app::ArrowKeys::KeysOnly, SDLK_w, 1},
    };
    for (const Case& c : cases) {
        CleanCursor clean;
        testing_support::SceneFixture scene;
        Window window(c.arrows);
        window.Send(Key(c.key, true));
        window.Frame(scene);
        float vertical = Input::GetAxis("Vertical");
        SCOPED_TRACE(SDL_GetKeyName(c.key) + std::string(c.arrows == app::ArrowKeys::Walk ? " walking" : " developer"));
        EXPECT_EQ(vertical > 0 ? 1.0f : vertical < 0 ? -1.0f : 0.0f, c.forward) << vertical;
        // The key itself still reaches the game: the developer aids listen for the arrows.
        window.input.EndOfEvents(0, kWidth, kHeight, false);
        EXPECT_TRUE(Input::GetKey(c.key == SDLK_DOWN ? KeyCode::DownArrow : c.key == SDLK_UP ? KeyCode::UpArrow
                                  : c.key == SDLK_s  ? KeyCode::S
                                                     : KeyCode::W));
    }
}

namespace {
// Counts the action button's presses.
class ActionListener : public Component {
public:
    int presses = 0;
    void Awake() override { Subscribe(this, GameEvents::MULTIBUTTON_CLICK, &ActionListener::OnPress); }
    void Ask() {
        request = UpdateImageRequest("act", EPriority::Primary, nullptr);
        Post(this, GameEvents::MULTIBUTTON_SAFEADD, &request);
    }
    void OnPress(Component*, const std::any&) { ++presses; }
    UpdateImageRequest request;
};
}  // namespace

TEST(WindowInput, ALeftClickPressesTheActionButtonOnlyWhileLookingAround) {
    struct Case {
        CursorLockMode cursor;
        int presses;
    };
    for (const Case& c : {Case{CursorLockMode::Locked, 1}, Case{CursorLockMode::None, 0}}) {
        CleanCursor clean;
        testing_support::SceneFixture scene;
        GameObject* button = scene.Create("ActionButton");
        button->SetActive(false);
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        button->AddComponent<MultiButtonHandle>();
        button->SetActive(true);
        ActionListener* listener = scene.Create("Requester")->AddComponent<ActionListener>();
        listener->Ask();
        Cursor::set_lockState(c.cursor);
        Window window;
        window.Frame(scene);

        window.Send(LeftButton(true));
        window.Frame(scene);
        // Held over several frames, the click is still one press.
        window.Frame(scene);
        window.Send(LeftButton(false));
        window.Frame(scene);
        EXPECT_EQ(listener->presses, c.presses) << (c.cursor == CursorLockMode::Locked ? "locked" : "free");
        EXPECT_FALSE(Input::GetKey(KeyCode::Z)) << "the action key stays held after the click";
    }
}

TEST(WindowInput, TheActionKeyHeldAlongsideAClickStaysHeldUntilBothLetGo) {
    CleanCursor clean;
    testing_support::SceneFixture scene;
    Cursor::set_lockState(CursorLockMode::Locked);
    Window window;
    window.Send(Key(SDLK_z, true));
    window.Send(LeftButton(true));
    window.Send(LeftButton(false));
    window.Frame(scene);
    EXPECT_TRUE(Input::GetKey(KeyCode::Z));
    window.Send(Key(SDLK_z, false));
    window.Frame(scene);
    EXPECT_FALSE(Input::GetKey(KeyCode::Z));
}

namespace {
// The ocean scene as the game starts it: the player looking around, the inventory closed.
struct OceanWindow : ::testing::Test {
    CleanCursor clean;
    testing_support::SceneFixture scene;
    Window window;

    void SetUp() override {
        // The open flag outlives scenes; a test that ended with the panel open must not leak it.
        UI_Inventory::isOpen = false;
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
        Frames(2);
        ASSERT_TRUE(Window::Locked());
        ASSERT_FALSE(UI_Inventory::isOpen);
    }
    void TearDown() override { UI_Inventory::isOpen = false; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window.Frame(scene);
    }
};
}  // namespace

TEST_F(OceanWindow, EscapeOpensThePauseMenuWithThePointerFreeAndEscapeAgainLocksIt) {
    window.Tap(SDLK_ESCAPE);
    Frames(1);
    EXPECT_FALSE(Window::Locked());
    EXPECT_TRUE(window.pointer.pointerShown());
    ASSERT_NE(GameObject::Find("MenuPanel"), nullptr) << "Escape did not open the pause menu";
    // The pointer is the menu's: a click between its buttons neither locks it nor closes the menu.
    EXPECT_FALSE(window.pointer.freedByWindow());
    window.Send(LeftButton(true));
    EXPECT_FALSE(Window::Locked());
    window.Send(LeftButton(false));
    Frames(1);
    EXPECT_FALSE(Window::Locked());
    EXPECT_NE(GameObject::Find("MenuPanel"), nullptr);

    window.Tap(SDLK_ESCAPE);
    Frames(1);
    EXPECT_TRUE(Window::Locked());
    EXPECT_EQ(GameObject::Find("MenuPanel"), nullptr);
}

TEST_F(OceanWindow, EscapeWithTheInventoryOpenNeverLocksThePointerBehindIt) {
    window.Tap(SDLK_i);
    Frames(1);
    ASSERT_TRUE(UI_Inventory::isOpen);
    ASSERT_FALSE(Window::Locked());

    window.Tap(SDLK_ESCAPE);
    Frames(2);
    EXPECT_FALSE(Window::Locked() && UI_Inventory::isOpen) << "the mouse is locked behind the open inventory";
    // A click on the panel is the panel's, not a request for the pointer.
    if (UI_Inventory::isOpen) {
        window.Click();
        Frames(1);
        EXPECT_FALSE(Window::Locked());
    }
}

TEST_F(OceanWindow, EscapeClosesAnOpenInventoryWithoutOpeningThePauseMenu) {
    window.Tap(SDLK_i);
    Frames(1);
    ASSERT_TRUE(UI_Inventory::isOpen);
    window.Click();
    Frames(1);
    EXPECT_FALSE(Window::Locked()) << "a click on the open inventory locked the mouse behind it";
    window.Tap(SDLK_ESCAPE);
    Frames(1);
    EXPECT_FALSE(Window::Locked() && UI_Inventory::isOpen);
    EXPECT_EQ(GameObject::Find("MenuPanel"), nullptr) << "one Escape both closed the inventory and paused";
}

TEST_F(OceanWindow, LosingFocusFreesThePointerAndAClickTakesItBack) {
    // With pausing turned off, the game plays on behind the desktop.
    PlayerPrefs::SetInt("pauseOnFocusLoss", 0);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    window.Send(Key(SDLK_w, true));
    window.Send(lost);
    Frames(1);
    EXPECT_FALSE(Window::Locked());
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    window.Send(gained);
    window.Click();
    Frames(1);
    EXPECT_TRUE(Window::Locked());
    PlayerPrefs::DeleteKey("pauseOnFocusLoss");
}
