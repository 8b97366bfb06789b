// The raft shark: it circles the raft, turns to it, bites the block it reaches, leaves, waits
// hidden and starts again; the tutorial stretches its phases, a blow while it bites scares it
// off, and a player in the water keeps it away.
#include <cmath>

#include "tests/creatures/SharkScene.h"

using namespace engine;
using namespace shark_tests;

namespace {

float Horizontal(const Vector3& v) { return std::hypot(v.x, v.z); }

TEST(RaftShark, StartsOnItsPointAndCirclesTheRaftAtThatDistanceForItsSwimTime) {
    SharkScene scene;
    scene.StepFrames(1);
    EXPECT_EQ(scene.shark->state, State::Swim);
    EXPECT_TRUE(Vec3::Equal(scene.shark->positionBackup, Vector3(0, 0.2f, 6)));
    EXPECT_FLOAT_EQ(scene.shark->swimTime, 3.0f);

    const Vector3 start = scene.SharkAt();
    scene.StepSeconds(2.8);
    EXPECT_EQ(scene.shark->state, State::Swim);
    // Five and a half metres along a circle of six: well round it, and still six from the raft.
    EXPECT_NEAR(Horizontal(scene.SharkAt()), 6.0f, 0.1f);
    EXPECT_GT(Vec3::Distance(start, scene.SharkAt()), 4.0f);
    EXPECT_LT(Vec3::Angle(scene.shark->transform()->forward(), Vec3::Cross(Vec3::up, scene.SharkAt())), 5.0f)
        << "it swims along the circle, not across it";
    scene.StepSeconds(0.3);
    EXPECT_EQ(scene.shark->state, State::SwimTransition);
}

TEST(RaftShark, GoesThroughApproachBiteLeaveAndHideBackToANewCycle) {
    SharkScene scene;
    ASSERT_GT(scene.StepUntil(State::SwimTransition), 0);
    // It turns to the raft first and only then makes the raft its target.
    scene.StepFrames(1);
    EXPECT_FALSE(scene.shark->target);
    ASSERT_GT(scene.StepUntil(State::Attack, 20), 0);
    EXPECT_EQ(scene.shark->target.get(), scene.block);
    EXPECT_TRUE(scene.shark->isNear);
    EXPECT_LT(Horizontal(scene.SharkAt()), 3.0f);

    // The bite phase lasts its ten seconds (restarted once, in its second frame).
    scene.StepSeconds(9.9);
    EXPECT_EQ(scene.shark->state, State::Attack);
    const double bite = scene.StepUntil(State::AttackTransition, 1);
    ASSERT_GE(bite, 0);
    scene.StepFrames(1);
    EXPECT_FALSE(scene.shark->target);
    EXPECT_FALSE(scene.shark->isNear);
    const Vector3 leftFrom = scene.SharkAt();

    // Five seconds leaving, then under its start point, the body hidden.
    scene.StepSeconds(4.9);
    EXPECT_EQ(scene.shark->state, State::AttackTransition);
    ASSERT_GT(scene.StepUntil(State::Wait, 0.2), -1);
    EXPECT_TRUE(Vec3::Equal(scene.SharkAt(), Vector3(0, -2.8f, 6)));
    EXPECT_TRUE(Quat::Equal(scene.shark->transform()->rotation(), scene.shark->rotationBackup));
    EXPECT_FALSE(Vec3::Equal(leftFrom, scene.SharkAt()));
    EXPECT_FALSE(scene.shark->isAttackBegan);
    scene.StepFrames(1);
    EXPECT_FALSE(scene.body->activeSelf());

    // Hidden for `delay` (4 s), visible again for its last second, then the next cycle.
    scene.StepSeconds(2.9);
    EXPECT_FALSE(scene.body->activeSelf());
    scene.StepSeconds(0.2);
    EXPECT_TRUE(scene.body->activeSelf());
    EXPECT_EQ(scene.shark->state, State::Wait);
    scene.StepSeconds(1.0);
    EXPECT_EQ(scene.shark->state, State::Swim);
    // It comes up from below while circling.
    const float depth = scene.SharkAt().y;
    scene.StepSeconds(0.5);
    EXPECT_GT(scene.SharkAt().y, depth);
}

TEST(RaftShark, BitesTheBlockInItsReachAndABlockWithoutAttributesIsLeftAlone) {
    for (bool withHealth : {true, false}) {
        SCOPED_TRACE(withHealth ? "block with health" : "block without attributes");
        SharkScene scene(withHealth);
        ASSERT_GT(scene.StepUntil(State::Attack, 20), 0);
        scene.body->SendMessage("Damage");   // the attack animation's bite frame
        scene.body->SendMessage("Damage");
        scene.StepFrames(1);
        auto* attributes = scene.block->GetComponent<AttributeController>();
        if (withHealth) {
            ASSERT_TRUE(attributes);
            EXPECT_FLOAT_EQ(attributes->GetAttribute("Health")->Value(), 80.0f);
        } else {
            EXPECT_FALSE(attributes);
        }
        EXPECT_FALSE(scene.block->isBeingDestroyed());
        EXPECT_EQ(scene.shark->state, State::Attack);
        EXPECT_EQ(scene.scared, 0) << "a bite is not a blow to the shark";
    }
}

TEST(RaftShark, ABlowWhileItBitesScaresItOffOnceAndAtOnce) {
    SharkScene scene;
    ASSERT_GT(scene.StepUntil(State::Attack, 20), 0);
    scene.StepSeconds(1);
    scene.HurtShark();
    EXPECT_TRUE(scene.shark->isDamaged);
    scene.StepFrames(1);
    EXPECT_EQ(scene.scared, 1);
    EXPECT_EQ(scene.shark->state, State::AttackTransition);
    EXPECT_FALSE(scene.shark->target);
    scene.HurtShark();   // leaving: no longer biting
    scene.StepSeconds(2);
    EXPECT_EQ(scene.scared, 1);
    // It leaves as after a full bite: five seconds, then hidden.
    EXPECT_GT(scene.StepUntil(State::Wait, 4), 2.5);
}

TEST(RaftShark, ABlowWhileItCirclesChangesNothing) {
    SharkScene scene;
    scene.StepSeconds(1);
    ASSERT_EQ(scene.shark->state, State::Swim);
    scene.HurtShark();
    EXPECT_FALSE(scene.shark->isDamaged);
    scene.StepSeconds(1);
    EXPECT_EQ(scene.scared, 0);
    EXPECT_EQ(scene.shark->state, State::Swim);
    EXPECT_FLOAT_EQ(scene.SharkHealth(), 95.0f);
    EXPECT_GT(scene.StepUntil(State::SwimTransition, 2), 0.5) << "the circling time runs on";
}

TEST(RaftShark, APlayerJumpingInMidBiteSendsItOffUntilDelayAfterLeavingTheWater) {
    SharkScene scene;
    ASSERT_GT(scene.StepUntil(State::Attack, 20), 0);
    scene.StepSeconds(2);
    scene.PlayerSwims(true);
    EXPECT_EQ(scene.shark->state, State::AttackTransition);
    EXPECT_FALSE(SharkController::isTimerWork);
    scene.StepFrames(1);
    EXPECT_FALSE(scene.shark->target);

    // Leaving (5 s) and hiding (4 s) run their course; then it stays away while the player swims.
    scene.StepSeconds(12);
    EXPECT_EQ(scene.shark->state, State::None);
    scene.StepSeconds(8);
    EXPECT_EQ(scene.shark->state, State::None);

    // Out of the water: the player counts as swimming for `delay` (4 s) more, so the shark breaks
    // off once more and runs through leaving and hiding again before the next cycle.
    scene.PlayerSwims(false);
    EXPECT_EQ(scene.shark->state, State::AttackTransition);
    scene.StepSeconds(3.9);
    EXPECT_TRUE(scene.shark->isSwim);
    scene.StepSeconds(0.2);
    EXPECT_FALSE(scene.shark->isSwim);
    const double back = scene.StepUntil(State::Swim, 12);
    EXPECT_NEAR(back, 9.0 - 4.1, 0.1);
}

TEST(RaftShark, InTutorialModeItCirclesAndBitesForAThousandSecondsEach) {
    constexpr double kCoarse = 0.1;   // the long phases in tenths of a second
    SharkScene scene(false);          // a block that bites cannot wear down
    scene.shark->BeganTutorial();
    scene.StepFrames(1);
    EXPECT_FLOAT_EQ(scene.shark->swimTime, 1000.0f);
    EXPECT_FLOAT_EQ(scene.shark->attackTime, 1000.0f);
    scene.StepSeconds(998, kCoarse);
    EXPECT_EQ(scene.shark->state, State::Swim);
    ASSERT_GT(scene.StepUntil(State::SwimTransition, 3, kCoarse), 0);

    ASSERT_GT(scene.StepUntil(State::Attack, 30), 0);
    scene.StepSeconds(998, kCoarse);
    EXPECT_EQ(scene.shark->state, State::Attack);
    ASSERT_GT(scene.StepUntil(State::AttackTransition, 3, kCoarse), 0);

    // The tutorial over, the next cycle is an ordinary one.
    scene.shark->EndTutorial();
    ASSERT_GT(scene.StepUntil(State::Swim, 15), 0);
    EXPECT_FLOAT_EQ(scene.shark->swimTime, 3.0f);
}

TEST(RaftShark, TheTutorialSettingItsStateCutsTheCirclingShortAndItStillBitesItsFullPhase) {
    SharkScene scene(false);
    scene.shark->BeganTutorial();
    scene.StepSeconds(10);
    ASSERT_EQ(scene.shark->state, State::Swim);
    // The circling timer is stopped but still counted as running: the bite phase takes over from it.
    scene.shark->SetState(State::SwimTransition);
    EXPECT_TRUE(SharkController::isTimerWork);
    ASSERT_GT(scene.StepUntil(State::Attack, 30), 0);
    scene.StepFrames(2);
    EXPECT_TRUE(scene.shark->isAttackBegan);
    scene.StepSeconds(998, 0.1);
    EXPECT_EQ(scene.shark->state, State::Attack);
    EXPECT_GT(scene.StepUntil(State::AttackTransition, 3, 0.1), 0);
}

// The spear quest begins while the shark is on an ordinary round: its bite phase still lasts the
// tutorial's length, so the player has the time to strike it.
TEST(RaftShark, TheTutorialBegunMidRoundGivesTheBitePhaseItsFullLength) {
    SharkScene scene(false);
    scene.StepSeconds(1);
    ASSERT_EQ(scene.shark->state, State::Swim);
    ASSERT_FLOAT_EQ(scene.shark->attackTime, 10.0f);
    scene.shark->BeganTutorial();
    scene.shark->SetState(State::SwimTransition);
    ASSERT_GT(scene.StepUntil(State::Attack, 30), 0);
    scene.StepSeconds(60, 0.1);
    EXPECT_EQ(scene.shark->state, State::Attack);
}

TEST(RaftShark, ARunningStateTimerInOneSharkHoldsBackTheOthers) {
    SharkScene scene;
    GameObject* other = scene.Create("Other");
    auto* second = other->AddComponent<SharkController>();
    scene.StepFrames(1);
    // The second shark is sent off; the first one's circling timer (3 s) is still running.
    second->SetState(State::AttackTransition);
    ASSERT_TRUE(SharkController::isTimerWork);
    scene.StepSeconds(2.5);
    EXPECT_EQ(second->state, State::AttackTransition);
    // Its five seconds of leaving start only once the first shark's timer is over.
    scene.StepSeconds(5.3);
    EXPECT_EQ(second->state, State::AttackTransition);
    scene.StepSeconds(0.4);
    EXPECT_EQ(second->state, State::Wait);
}

}  // namespace
