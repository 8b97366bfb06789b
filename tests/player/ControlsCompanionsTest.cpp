// The small companions of the controls: the joystick, the swipe area, the aiming mark, the menu
// camera, the circling hint hand, the hammer hint and the sensitivity slider.
#include <cmath>
#include <optional>
#include <string>

#include "engine/ui/UiSystem.h"
#include "player/controls/ActionButtonController.h"
#include "player/controls/AimHelper.h"
#include "player/controls/CameraRotation.h"
#include "player/controls/CrutchController.h"
#include "player/controls/HandRotate.h"
#include "player/controls/SwipePanel.h"
#include "tests/player/ControlsWorld.h"

using namespace controls_test;

namespace {

// Checks the small on-screen control components in turn: a test builds a fresh world for each
// case, adds the component, steps frames and compares what it publishes with expected figures.
// Input goes in through the event system, the scripted mouse or stored preferences, and results
// are read from the joystick's static direction, the look axes, transforms, active flags or the UI
// draw list. UiWorld adds the canvas and event system for the joystick and slider tests; the
// others use the plain ControlsWorld. Fields are linked before the first step, so a component's
// first frame already sees them.
struct UiWorld : ControlsWorld {
    GameObject* canvas = nullptr;
    UiWorld() {
        canvas = scene.Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        scene.Create("EventSystem")->AddComponent<EventSystem>();
    }
    // Both anchors get the same point, so the rectangle does not stretch with its parent and size
    // is its real width and height. The position runs from that anchor to the pivot: a {240, 240}
    // pad anchored at the canvas centre with pivot {0, 0} has its lower left corner there, not its
    // middle.
    GameObject* Rect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 position) {
        GameObject* go = scene.Create(name, parent);
        auto* rect = go->AddComponent<RectTransform>();
        rect->set_anchorMin(anchor);
        rect->set_anchorMax(anchor);
        rect->set_pivot(pivot);
        rect->set_sizeDelta(size);
        rect->set_anchoredPosition(position);
        return go;
    }
};

// The centre of a rectangle in the scripted pointer's space (origin top-left).
Vector2 ScreenCentre(GameObject* go) {
    UiRect r = go->GetComponent<RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

// The direction is the pointer's offset from the pad's centre over half the pad's size, cut to
// length 1: 60 pixels right on a 240 pixel pad gives 60 / 120 = 0.5. Offsets count y downwards and
// the direction counts it upwards, so {0, -120} gives {0, 1}.
TEST(VirtualJoystick, TheDirectionRunsFromThePadsCentreAndNeverExceedsOneWhateverThePivot) {
    // Measuring from the pivot instead of the centre would pass only for {0.5, 0.5}: with the
    // other two the points lie 120 pixels apart on each axis, a whole unit of direction.
    for (Vector2 pivot : {Vector2(0, 0), Vector2(1, 1), Vector2(0.5f, 0.5f)}) {
        SCOPED_TRACE(testing::Message() << "pivot " << pivot.x << ", " << pivot.y);
        UiWorld world;
        GameObject* pad = world.Rect("Joystick", world.canvas->transform(), {0.5f, 0.5f}, pivot, {240, 240}, {0, 0});
        pad->AddComponent<Image>();
        GameObject* knob = world.Rect("Handle", pad->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60}, {0, 0});
        auto* joystick = pad->AddComponent<VirtualJoystick>();
        joystick->_background = pad->GetComponent<RectTransform>();
        joystick->_hendl = knob->GetComponent<RectTransform>();
        world.scene.StepFrames(1);
        EventSystem* events = EventSystem::current();
        Vector2 centre = ScreenCentre(pad);

        events->SimulatePointerDown(centre);
        EXPECT_NEAR(Vec3::Magnitude(VirtualJoystick::InputDirection), 0.0f, 1e-4f);

        struct Drag {
            Vector2 offset;   // from the centre, screen pixels (y down)
            Vector3 direction;
        };
        const Drag drags[] = {
            {{60, 0}, {0.5f, 0, 0}},
            {{0, -120}, {0, 1, 0}},            // up to the top edge
            {{500, 0}, {1, 0, 0}},             // far beyond the right edge: length 1
            {{-400, 400}, {-0.70710678f, -0.70710678f, 0}},
        };
        for (const Drag& d : drags) {
            events->SimulatePointerMove(centre + d.offset);
            EXPECT_NEAR(VirtualJoystick::InputDirection.x, d.direction.x, 1e-3f);
            EXPECT_NEAR(VirtualJoystick::InputDirection.y, d.direction.y, 1e-3f);
            EXPECT_LE(Vec3::Magnitude(VirtualJoystick::InputDirection), 1.0f + 1e-5f);
            Vector2 knobAt = knob->GetComponent<RectTransform>()->anchoredPosition();
            // The knob travels 80 at full deflection, a third of the pad's 240, so the first row
            // puts it at 0.5 * 80 = 40.
            EXPECT_NEAR(knobAt.x, d.direction.x * 80, 0.1f);
            EXPECT_NEAR(knobAt.y, d.direction.y * 80, 0.1f);
        }
        // InputDirection is static and outlives this joystick, so the release has to clear it or
        // the last drag would remain readable after the finger is gone.
        events->SimulatePointerUp(centre + drags[3].offset);
        EXPECT_EQ(VirtualJoystick::InputDirection, Vec3::zero);
        EXPECT_EQ(knob->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, 0));
    }
}

TEST(SwipePanel, PointerMovementInsideTheAreaFeedsTheLookAxesBetweenTheLimits) {
    ControlsWorld world;
    auto* swipe = world.scene.Create("Swipe")->AddComponent<SwipePanel>();
    swipe->_pivot = {0.0f, 0.0f, 0.5f, 1.0f};   // the left half of the screen
    struct Frame {
        Vector2 pointer;   // pixels, origin bottom-left
        float x, y;
    };
    // The rows are one continuous movement, so their order matters. Row two moves {10, -5}, which
    // over 50 gives 0.2 and -0.1; the step from 200 to 300 is cut to 50 and gives 1. After a rest
    // the first new position only sets the start, so the 89 pixels from 111 to 200 turn nothing.
    const Frame frames[] = {
        {{100, 100}, 0, 0},        // arrives: nothing yet
        {{110, 95}, 0.2f, -0.1f},  // 10 and 5 pixels of 50
        {{111, 95}, 0, 0},         // 1 pixel: below the least movement
        {{111, 95}, 0, 0},         // rests: the pointer freezes here
        {{111, 95}, 0, 0},         // still resting where it froze
        {{200, 40}, 0, 0},         // moves again: taken as the new start
        {{300, 40}, 1, 0},         // 100 pixels count as the most, 50
        {{900, 40}, 0, 0},         // outside the area
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(testing::Message() << "pointer " << f.pointer.x << ", " << f.pointer.y);
        // The pointer is set before the frame so that the panel sees it in that frame. The axes
        // are read afterwards and must fall back to 0 once the movement ends.
        InputFeed::MouseMove(f.pointer);
        world.scene.StepFrames(1);
        EXPECT_NEAR(CrossPlatformInputManager::GetAxis("Mouse X"), f.x, 1e-5f);
        EXPECT_NEAR(CrossPlatformInputManager::GetAxis("Mouse Y"), f.y, 1e-5f);
    }
}

TEST(AimHelper, DrawsASmallStarredBoxInTheMiddleOfTheScreen) {
    ControlsWorld world;
    world.scene.Create("Aim")->AddComponent<AimHelper>();
    world.scene.StepFrames(1);
    // Without this flag a draw list with no star would skip the checks in the loop and the test
    // would still pass.
    bool found = false;
    for (const UiDrawCommand& c : BuildUiDrawList()) {
        if (c.kind != UiDrawCommand::Kind::Text || c.text != "*") continue;
        found = true;
        EXPECT_NEAR(c.rect.x + c.rect.width / 2, Screen::width() / 2.0f, 0.01f);
        EXPECT_NEAR(c.rect.y + c.rect.height / 2, Screen::height() / 2.0f, 0.01f);
        EXPECT_LE(c.rect.width, AimHelper::Size);
    }
    EXPECT_TRUE(found);
}

// The expected points follow from the angle 360 * seconds / _time, with x = 10 * sin and z = 10 *
// cos: 2 s of 8 is 90 degrees, which gives x 10 and z 0. The camera looks back at the axis, so
// from +x it faces -x, a yaw of 270.
TEST(CameraRotation, CirclesTheOriginAtTenMetresLookingInwardsOnceAPeriod) {
    struct Case {
        double seconds;
        Vector3 position;
        float yaw;
    };
    const Case cases[] = {
        {2.0, {10, 3, 0}, 270},     // a quarter of an 8 s turn
        {4.0, {0, 3, -10}, 0},      // half
        {10.0, {10, 3, 0}, 270},    // a turn and a quarter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        ControlsWorld world;
        GameObject* cam = world.scene.Create("Menu camera");
        // The circling must leave the height of 3 and the tilt of 15 alone. The starting distance
        // of 7 is not kept, as the rows expect 10.
        cam->transform()->set_position({0, 3, 7});
        cam->transform()->set_eulerAngles({15, 0, 0});
        auto* rotation = cam->AddComponent<CameraRotation>();
        rotation->_time = 8.0f;
        EXPECT_FLOAT_EQ(rotation->_rad, 7.0f);
        world.scene.StepSeconds(c.seconds);
        Vector3 p = cam->transform()->position();
        EXPECT_NEAR(p.x, c.position.x, 0.02f);
        EXPECT_NEAR(p.y, c.position.y, 1e-4f);
        EXPECT_NEAR(p.z, c.position.z, 0.02f);
        // DeltaAngle compares around the circle, so a yaw of 359.95 is only 0.05 away from 0.
        EXPECT_NEAR(Mathf::DeltaAngle(cam->transform()->eulerAngles().y, c.yaw), 0.0f, 0.1f);
        EXPECT_NEAR(cam->transform()->eulerAngles().x, 15.0f, 0.01f);
        // The 10 s row runs past the 8 s period, so there this holds only if the clock wraps.
        EXPECT_LE(rotation->_gameTime, rotation->_time);
    }
}

TEST(HandRotate, CirclesTheCentreItStartedAtWhateverTheFrameRate) {
    const Vector3 centre{300, 200, 0};
    const double seconds = 7.3;
    for (double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        SCOPED_TRACE(frame);
        ControlsWorld world;
        GameObject* hand = world.scene.Create("Hand");
        hand->transform()->set_position(centre);
        auto* rotate = hand->AddComponent<HandRotate>();
        rotate->radius = 20.0f;
        // At 1 / 144 the 7.3 s are 1051.2 frames, rounded to 1051 or about 7.299 s. The expected
        // angle below is therefore built from the frames really stepped, not from seconds.
        int frames = int(std::lround(seconds / frame));
        float furthest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            world.scene.StepFrames(1, frame);
            // The largest distance of the whole run is kept, so a single frame that strays outside
            // the circle fails even if the hand ends in the right place.
            furthest = std::max(furthest, Vec3::Distance(hand->transform()->position(), centre));
        }
        EXPECT_NEAR(furthest, 20.0f, 1e-3f) << "stays on the circle";
        float angle = rotate->speed * float(frames * frame);
        Vector3 expected = centre + Vector3(std::cos(angle), std::sin(angle), 0) * 20.0f;
        EXPECT_NEAR(Vec3::Distance(hand->transform()->position(), expected), 0.0f, 0.05f);

        // No frame is stepped after this, so the hand has to return to its centre as part of being
        // deactivated.
        hand->SetActive(false);
        EXPECT_EQ(hand->transform()->position(), centre) << "hidden, it rests on its centre";
    }
}

TEST(ActionButtonController, TheHintShowsExactlyWhileTheHammerIsHeld) {
    ControlsWorld world;
    GameObject* button = world.scene.Create("ActionButton");
    button->AddComponent<RectTransform>();
    auto* image = button->AddComponent<Image>();
    GameObject* hint = world.scene.Create("Hint");
    auto* controller = button->AddComponent<ActionButtonController>();
    // The hint is linked before the first frame, by the end of which it must be off. The test does
    // not set _image, so the controller has to find the Image on its own object.
    controller->_helpful = hint;
    world.scene.StepFrames(1);
    EXPECT_FALSE(controller->IsHammer());
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(controller->_image.get(), image);
    // The hint follows the setter at once, with no frame in between.
    controller->set_IsHammer(true);
    EXPECT_TRUE(hint->activeSelf());
    controller->set_IsHammer(false);
    EXPECT_FALSE(hint->activeSelf());
}

TEST(CrutchController, TheSliderShowsTheStoredSensitivityAndTheStoredValueIsKept) {
    struct Case {
        std::optional<float> stored;
        float shown;
    };
    // A sensitivity that was never stored shows as 0. That row also relies on a new world starting
    // without the key that the earlier rows stored.
    const Case cases[] = {{0.37f, 0.37f}, {1.0f, 1.0f}, {std::nullopt, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "never stored");
        UiWorld world;
        if (c.stored) PlayerPrefs::SetFloat(FirstPersonController::SensitivityKey, *c.stored);
        GameObject* sliderObject = world.Rect("Sensitivity", world.canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                              {200, 20}, {0, 0});
        auto* slider = sliderObject->AddComponent<Slider>();
        // 0.5 matches none of the expected values, so a controller that leaves the slider
        // untouched fails in all three rows.
        slider->SetValueWithoutNotify(0.5f);
        // The settings menu stores every change of the slider, as the game binds it.
        int stores = 0;
        slider->onValueChanged.AddListener([&](float v) {
            ++stores;
            PlayerPrefs::SetFloat(FirstPersonController::SensitivityKey, v);
        });
        world.scene.Create("Crutch")->AddComponent<CrutchController>()->sensitivitySlider = slider;
        world.scene.StepFrames(2);
        EXPECT_FLOAT_EQ(slider->value(), c.shown);
        // Showing the value must not raise onValueChanged: the listener would write it back and,
        // in the last row, create a key for a player who never chose a sensitivity.
        EXPECT_EQ(stores, 0);
        EXPECT_EQ(PlayerPrefs::HasKey(FirstPersonController::SensitivityKey), c.stored.has_value());
        if (c.stored) {
            EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(FirstPersonController::SensitivityKey), *c.stored);
        }
    }
}
