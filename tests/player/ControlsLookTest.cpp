// Looking around with the touch pad: the swipe sensitivity scales the turn, the pitch stops at
// 60 degrees up and down, and bad input turns nothing.
#include <cmath>
#include <limits>
#include <optional>

#include "platform/input/TouchControls.h"
#include "tests/player/ControlsWorld.h"

using namespace controls_test;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The player on a floor with a look pad that takes one axis unit per pixel.
struct LookWorld : ControlsWorld {
    TouchPad* pad = nullptr;
    LookWorld() {
        Ground("Deck", {-5, -1, -5}, {5, 0, 5}, GroundType::Plot);
        Player({0, kSkin, 0});
        pad = scene.Create("Pad")->AddComponent<TouchPad>();
        pad->sensitivity = 1.0f;
        scene.StepFrames(2);
    }
    // One frame of look input.
    void Look(Vector2 axes) {
        pad->Feed(axes);
        scene.StepFrames(1);
    }
    float CameraPitch() const {
        float x = player->GetComponentInChildren<Camera>()->transform()->localEulerAngles().x;
        return x > 180 ? 360 - x : -x;   // up is positive
    }
};

float Turned(float from, float to) { return std::fmod(to - from + 720.0f, 360.0f); }

}  // namespace

TEST(ControlsLook, TheSwipeSensitivitySetsTheDegreesTurnedPerUnitOfTouchPadInput) {
    struct Case {
        std::optional<float> sensitivity;   // nullopt: never stored
        float degreesPerUnit;
    };
    const Case cases[] = {{std::nullopt, 4}, {0.0f, 4}, {1.0f, 18}, {0.5f, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensitivity ? std::to_string(*c.sensitivity) : "not stored");
        LookWorld world;
        if (c.sensitivity) PlayerPrefs::SetFloat(FirstPersonController::SensitivityKey, *c.sensitivity);
        float yaw = world.Yaw();
        world.Look({1, 0});
        EXPECT_NEAR(Turned(yaw, world.Yaw()), c.degreesPerUnit, 1e-3f);
        world.scene.StepFrames(3);
        EXPECT_NEAR(Turned(yaw, world.Yaw()), c.degreesPerUnit, 1e-3f) << "one frame of input turns once";

        world.Look({0, 0.5f});
        EXPECT_NEAR(world.controls->rotation, 0.5f * c.degreesPerUnit, 1e-4f);
        EXPECT_NEAR(world.CameraPitch(), 0.5f * c.degreesPerUnit, 1e-3f);
    }
}

TEST(ControlsLook, LookingStopsAtSixtyDegreesUpAndDownWhateverTheInput) {
    LookWorld world;
    PlayerPrefs::SetFloat(FirstPersonController::SensitivityKey, 1.0f);
    struct Step {
        Vector2 input;
        float pitchAfter;
    };
    const Step steps[] = {
        {{0, 2}, 36},          // 2 units at 18 degrees each
        {{0, 2}, 60},          // stops at the top
        {{0, 1000}, 60},
        {{0, -3}, 6},
        {{0, -1e30f}, -60},    // a huge movement stops at the bottom
        {{0, kNaN}, -60},      // bad input turns nothing
        {{kInf, kInf}, -60},
        {{0, 1}, -42},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "input " << s.input.y);
        world.Look(s.input);
        EXPECT_NEAR(world.controls->rotation, s.pitchAfter, 1e-3f);
        EXPECT_NEAR(world.CameraPitch(), s.pitchAfter, 1e-3f);
    }
    // However it was pushed, the player stays upright and in place.
    EXPECT_NEAR(world.player->transform()->up().y, 1.0f, 1e-5f);
    EXPECT_TRUE(Mathf::IsFinite(world.Position()));
}

TEST(ControlsLook, AHugeStoredSensitivityStillStopsAtTheLimitsAndTurnsTheBodyOnlyAboutUp) {
    LookWorld world;
    PlayerPrefs::SetFloat(FirstPersonController::SensitivityKey, 1e30f);
    world.Look({0.7f, 1});
    EXPECT_FLOAT_EQ(world.controls->rotation, 60.0f);
    EXPECT_NEAR(world.player->transform()->up().y, 1.0f, 1e-5f);
    EXPECT_TRUE(Mathf::IsFinite(world.player->transform()->forward()));
}
