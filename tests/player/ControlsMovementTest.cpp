// Walking, falling, landing and jumping with the player template, the joystick and its keyboard
// stand-in, speed changes, and input that must not carry the player through the ground.
#include <cmath>
#include <limits>

#include "tests/player/ControlsWorld.h"

using namespace controls_test;

// Drives the player through joystick, keyboard, button and speed changes, then judges the result
// by the height of the feet, the position and the controller's own state. Most tests lay down
// ground, place the player just above it and step some frames to settle before they measure. Held
// input stays in force until it is changed, so a test releases it before checking where the player
// comes to rest. Distinct ground types tell which surface was reached.
TEST(ControlsMovement, WalkingOffABlockFallsAndLandsOnTheGroundBelow) {
    ControlsWorld world;
    world.Ground("Floor", {-20, -1, -20}, {20, 0, 20}, GroundType::Ground);
    world.Ground("Block", {-1, 0, -1}, {1, 2, 1}, GroundType::Plot);
    FirstPersonController* controls = world.Player({0, 2 + kSkin, 0});
    world.scene.StepFrames(kSecond / 2);
    ASSERT_TRUE(controls->m_PreviouslyGrounded);
    EXPECT_NEAR(world.Feet(), 2 + kSkin, 0.01f) << "standing on the block";
    EXPECT_EQ(controls->groundt, GroundType::Plot);

    world.Hold({0, 1});   // forward, along +z, off the block's edge
    EXPECT_TRUE(world.StepUntil([&] { return !controls->m_PreviouslyGrounded; }, kSecond)) << "walks off the edge";
    // The player has walked off and not jumped, so there must be no real upward speed at the edge.
    EXPECT_LT(controls->m_MoveDir.y, 0.5f);
    world.Hold({0, 0});
    ASSERT_TRUE(world.StepUntil([&] { return controls->m_PreviouslyGrounded; }, 2 * kSecond)) << "lands";
    EXPECT_NEAR(world.Feet(), kSkin, 0.02f);
    EXPECT_GT(world.Position().z, 1.0f);
    EXPECT_FALSE(controls->m_Jumping);
    EXPECT_EQ(controls->groundt, GroundType::Ground);
    EXPECT_FALSE(controls->IsSwim());
}

TEST(ControlsMovement, JumpIsTakenFromTheJumpButtonAndEndsOnLanding) {
    ControlsWorld world;
    world.Ground("Floor", {-20, -1, -20}, {20, 0, 20}, GroundType::Plot);
    FirstPersonController* controls = world.Player({0, kSkin, 0});
    world.scene.StepFrames(kSecond / 2);

    CrossPlatformInputManager::SetButtonDown("Jump");
    float highest = world.Feet();
    // The height is sampled inside the condition, so the take-off frames count towards the peak as
    // well.
    bool jumped = world.StepUntil([&] {
        highest = std::max(highest, world.Feet());
        return controls->m_Jumping;
    }, 10);
    ASSERT_TRUE(jumped);
    CrossPlatformInputManager::SetButtonUp("Jump");
    // Both conditions are needed: a grounded flag left over from the take-off cannot end the wait
    // while m_Jumping is set.
    world.StepUntil([&] {
        highest = std::max(highest, world.Feet());
        return controls->m_PreviouslyGrounded && !controls->m_Jumping;
    }, 3 * kSecond);
    // Jump speed v under twice the world's gravity rises v^2 / (4 g).
    float expected = controls->m_JumpSpeed * controls->m_JumpSpeed / (4 * 9.81f);
    // The peak is seen only once per frame and may fall between two samples, hence the wide
    // tolerance.
    EXPECT_NEAR(highest - kSkin, expected, 0.15f);
    EXPECT_NEAR(world.Feet(), kSkin, 0.02f);
    EXPECT_FALSE(controls->m_Jump) << "one press, one jump";
}

TEST(ControlsMovement, TheKeyboardMovesThePlayerAsTheJoystickDoesWhileTheJoystickRests) {
    ControlsWorld world;
    world.Ground("Floor", {-20, -1, -20}, {20, 0, 20}, GroundType::Plot);
    FirstPersonController* controls = world.Player({0, kSkin, 0}, 90);   // facing +x
    world.scene.StepFrames(10);

    InputFeed::SetAxis("Vertical", 1.0f);   // W in the window
    world.scene.StepSeconds(1);
    InputFeed::SetAxis("Vertical", 0.0f);
    // One second at walking speed covers m_WalkSpeed metres, here along +x because the player is
    // turned by 90 degrees.
    EXPECT_NEAR(world.Position().x, controls->m_WalkSpeed, 0.25f);
    EXPECT_NEAR(world.Position().z, 0.0f, 0.05f);

    // The joystick, when held, wins over the keys.
    InputFeed::SetAxis("Horizontal", 1.0f);
    // The keys ask for right (-z) and the joystick for left (+z). Adding the two would cancel out,
    // so a full walk along +z shows that the joystick alone counts.
    world.Hold({-1, 0});
    world.scene.StepSeconds(1);
    EXPECT_NEAR(world.Position().z, controls->m_WalkSpeed, 0.25f) << "left of +x is +z";
    InputFeed::SetAxis("Horizontal", 0.0f);
}

TEST(ControlsMovement, ChangeSpeedThereAndBackRestoresTheSpeeds) {
    ControlsWorld world;
    FirstPersonController* controls = world.Player({0, 0, 0});
    const float walk = controls->m_WalkSpeed, run = controls->m_RunSpeed;

    controls->ChangeSpeed(0.5f);
    EXPECT_FLOAT_EQ(controls->m_WalkSpeed, walk * 0.5f);
    EXPECT_FLOAT_EQ(controls->m_RunSpeed, run * 0.5f);
    // Halving and doubling are exact in floating point, so 0.5 followed by 2 gives back the
    // starting speeds without rounding.
    controls->ChangeSpeed(2.0f);
    EXPECT_FLOAT_EQ(controls->m_WalkSpeed, walk);
    EXPECT_FLOAT_EQ(controls->m_RunSpeed, run);

    // Factors that could never be undone are refused.
    LogCapture log;
    // A factor of 0 would wipe out the speeds and NaN would spread through every later product, so
    // the speeds must stay as they were and the refusal must be logged.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        controls->ChangeSpeed(bad);
    EXPECT_FLOAT_EQ(controls->m_WalkSpeed, walk);
    EXPECT_FLOAT_EQ(controls->m_RunSpeed, run);
    EXPECT_TRUE(log.Contains("speed factor"));
}

TEST(ControlsMovement, AStallOrALongFallNeverCarriesThePlayerThroughTheDeck) {
    ControlsWorld world;
    world.SeaFloor(-1.1f);
    // At 20 m/s a single 1/60 s step covers 0.33 m, more than this deck's 0.3 m, so checking only
    // the end point of a move could miss it. The sea floor lies below to catch a player who slips
    // through.
    world.Ground("Deck", {-2, -0.1f, -2}, {2, 0.2f, 2}, GroundType::Plot);   // 30 cm thick, like a raft block
    FirstPersonController* controls = world.Player({0, 0.2f + kSkin, 0});
    world.scene.StepFrames(10);

    struct Case {
        const char* what;
        float startHeight;   // feet above the deck
        double frameSeconds;
        int frames;
    };
    const Case cases[] = {
        {"standing through a 5 s stall", 0, 5.0, 1},
        {"falling 40 m in ordinary frames", 40, 1.0 / 60, 4 * kSecond},
        {"falling 40 m in stalled frames", 40, 2.0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The transform sits at the player's centre, so the centre's height above the feet is
        // added to put the feet at startHeight over the deck top of 0.2. The same player is
        // reused, carrying its state from row to row.
        world.player->transform()->set_position({0, 0.2f + c.startHeight + content::kPlayerCentreAboveFeet + kSkin, 0});
        world.scene.StepFrames(c.frames, c.frameSeconds);
        // Ordinary frames after the stalled ones let the player settle before the height is read.
        world.scene.StepFrames(kSecond / 2);
        EXPECT_NEAR(world.Feet(), 0.2f + kSkin, 0.03f);
        EXPECT_EQ(controls->groundt, GroundType::Plot);
        EXPECT_FALSE(controls->IsSwim());
        EXPECT_GE(controls->m_MoveDir.y, -FirstPersonController::MaxFallSpeed);
    }
}

TEST(ControlsMovement, NonFiniteJoystickInputMovesNothing) {
    ControlsWorld world;
    world.Ground("Floor", {-20, -1, -20}, {20, 0, 20}, GroundType::Plot);
    world.Player({0, kSkin, 0});
    world.scene.StepFrames(10);
    Vector3 before = world.Position();
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // Only the sideways part is bad; the forward 1 is valid. The player must still stay put,
        // so one bad component discards the whole input.
        world.Hold({bad, 1});
        world.scene.StepFrames(kSecond / 2);
    }
    EXPECT_TRUE(Mathf::IsFinite(world.Position()));
    EXPECT_NEAR(Vec3::Distance(world.Position(), before), 0.0f, 1e-3f);
}
