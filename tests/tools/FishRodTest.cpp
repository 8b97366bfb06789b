// The fishing rod: the cast lands the float in the sea and shows the indicator, the timing
// window (no catch in the first two seconds), the fish landing in the inventory with the
// tutorial told, the timeout reeling in once, and the float hitting something solid.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "items/ItemCatalogue.h"
#include "persistence/PlayerLocation.h"
#include "tests/tools/HookRodWorld.h"
#include "tools/CatchUpIndicator.h"
#include "tools/FishroadController.h"
#include "tools/FloatController.h"
#include "tools/ToolLinks.h"

using hookrod_test::HookRodWorld;

namespace {

constexpr int kFish = FixedItemIds::FishCatch;

// Each test starts with the rod in the hand, a sea in front of the player and the float not yet
// thrown. World steps drive everything, so the waits are counted in frames and do not depend on
// the clock.
class RodScene : public ::testing::Test {
protected:
    HookRodWorld world;
    FishroadController* rod = nullptr;
    FloatController* floater = nullptr;

    void SetUp() override {
        // The float needs this trigger volume to land in; without it CastIntoTheSea would run out
        // of frames and return null.
        world.Sea();
        // Equip gives null when the item is refused, and the cast gives null for null as well as
        // for another tool type, so one assert covers both cases.
        rod = dynamic_cast<FishroadController*>(world.Equip(FixedItemIds::FishingRod));
        ASSERT_NE(rod, nullptr);
        floater = rod->_float->GetComponent<FloatController>();
        ASSERT_NE(floater, nullptr);
        world.Step(1);
    }
    // Casts and steps until the indicator shows over the float (at most 4 seconds).
    CatchUpIndicator* CastIntoTheSea() {
        world.equipment->UseEquiped();
        // At 60 frames a second 240 frames are 4 seconds. The loop returns in the frame the
        // indicator appears, so a caller's waiting time starts at that moment.
        for (int i = 0; i < 240; ++i) {
            world.Step(1);
            if (engine::GameObject* shown = floater->GetCatchCanvas()) return shown->GetComponent<CatchUpIndicator>();
        }
        return nullptr;
    }
    // The name of the state on animator layer 0, as the rod's template defines it. The tests see
    // Throw, Out, Back and Idle.
    std::string State() { return rod->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(RodScene, TheCastPlaysThrowThenTheFloatFliesAndWaitsInTheSeaUnderTheIndicator) {
    ASSERT_TRUE(rod->IsAbleToUse());
    world.equipment->UseEquiped();
    world.Step(1);
    EXPECT_EQ(State(), "Throw");
    // The two waits bracket the end of the cast: 0.1 s before it the rod does not yet count as
    // thrown, and 0.1 s after it the rod does.
    world.StepSeconds(FishroadController::kCastSeconds - 0.1);
    EXPECT_FALSE(rod->GetIsThrow());
    world.StepSeconds(0.2);
    EXPECT_TRUE(rod->GetIsThrow());
    EXPECT_FALSE(rod->isAbleToUnequip());
    EXPECT_FALSE(rod->IsAbleToUse());

    // The sea is the one thing the float may touch: it stops there and the indicator shows.
    world.StepSeconds(2);
    ASSERT_NE(floater->GetCatchCanvas(), nullptr);
    EXPECT_TRUE(floater->isEnterWater);
    EXPECT_TRUE(rod->GetIsThrow());
    EXPECT_FALSE(rod->IsReeling());
    EXPECT_EQ(State(), "Out");
    EXPECT_EQ(floater->GetCatchCanvas()->layer(), CatchUpIndicator::kLayer);
    // The sea box is centred at y -2.5 and is 5 high, so its surface lies at y 0. The float has to
    // rest within 0.3 of that and more than 3 units out.
    EXPECT_GT(floater->transform()->position().z, 3.0f);
    EXPECT_NEAR(floater->transform()->position().y, 0.0f, 0.3f);
}

TEST_F(RodScene, ATapInTheFirstTwoSecondsNeverCatches) {
    // Several seeds, so that the result does not hang on one lucky draw. The scene is shared, so
    // each pass must leave the rod ready for the next cast.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        engine::Random::InitState(seed);
        CatchUpIndicator* indicator = CastIntoTheSea();
        ASSERT_NE(indicator, nullptr);
        // Counted from the frame the indicator appeared, this stays just under the two seconds
        // after which the zone first changes.
        world.StepSeconds(1.9);
        EXPECT_FALSE(indicator->_isCatch);
        indicator->ButtonDown();
        EXPECT_TRUE(rod->IsReeling());
        // The extra 0.1 s lets the reel finish. The float must be back under the rod before the
        // next seed casts.
        world.StepSeconds(FishroadController::kReelSeconds + 0.1);
        EXPECT_FALSE(rod->GetIsThrow());
        EXPECT_EQ(rod->_float->transform()->parent(), rod->transform());
        EXPECT_EQ(world.inventory->CountItem(kFish), 0) << seed;
    }
}

TEST_F(RodScene, AClickOnTheIndicatorReelsInAndAClickBesideItDoesNothing) {
    engine::GameObject* eyes = world.scene.Create("Eyes", world.player->transform());
    eyes->set_tag("MainCamera");
    auto* camera = eyes->AddComponent<engine::Camera>();
    CatchUpIndicator* indicator = CastIntoTheSea();
    ASSERT_NE(indicator, nullptr);
    world.Step(2);
    // The camera has to turn before the projection, since the screen point depends on where it
    // looks. Aiming at the indicator puts it mid-screen, far from the corner click at 2,2.
    eyes->transform()->LookAt(indicator->transform()->position());
    const engine::Vector3 onIt = camera->WorldToScreenPoint(indicator->transform()->position());
    struct Case {
        engine::Vector2 at;
        bool reels;
    };
    // The miss comes first: once the hit has started the reel, IsReeling would be true whatever a
    // later click did.
    const Case cases[] = {{{2, 2}, false}, {{onIt.x, onIt.y}, true}};
    for (const Case& c : cases) {
        engine::InputFeed::MouseMove({c.at.x, c.at.y});
        engine::InputFeed::MouseButton(0, true);
        // Press and release get a frame each, so that the input is seen as a click.
        world.Step(1);
        engine::InputFeed::MouseButton(0, false);
        world.Step(1);
        EXPECT_EQ(rod->IsReeling(), c.reels) << c.at.x << "," << c.at.y;
    }
}

TEST_F(RodScene, ATapInTheCatchStateLandsOneFishAndFinishesTheFishingQuest) {
    std::vector<std::pair<int, int>> reported;
    // Records each quest report as a pair of quest and task, so that the test can check both the
    // quest and how often it was reported.
    ToolLinks::passTaskCheck = [&](int quest, int task) { reported.emplace_back(quest, task); };
    engine::Random::InitState(7);
    CatchUpIndicator* indicator = CastIntoTheSea();
    ASSERT_NE(indicator, nullptr);
    engine::GameObject* shown = indicator->gameObject();
    // The indicator is destroyed after the catch, so its raw pointer must not be used from then
    // on; this Ref tells that it is gone.
    engine::Ref<engine::GameObject> shownRef(shown);
    // The zone changes every two seconds; one size in four is the catch state.
    for (int i = 0; i < 60 * 60 && !indicator->_isCatch; ++i) world.Step(1);
    ASSERT_TRUE(indicator->_isCatch);
    indicator->ButtonDown();
    world.Step(1);
    // The fish arrives one frame after the tap, while the rod is still reeling. The second count
    // at the end shows that the end of the reel adds no further fish or report.
    EXPECT_EQ(world.inventory->CountItem(kFish), 1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, FishroadController::kFishingQuest);
    EXPECT_FALSE(shownRef);
    EXPECT_EQ(State(), "Back");
    world.StepSeconds(FishroadController::kReelSeconds);
    EXPECT_FALSE(rod->GetIsThrow());
    EXPECT_FALSE(floater->isEnterWater);
    EXPECT_EQ(world.inventory->CountItem(kFish), 1);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(RodScene, AfterSixtySecondsTheRodReelsInOnceAndThenRestsReadyToCastAgain) {
    ASSERT_NE(CastIntoTheSea(), nullptr);
    // Stops short of the timeout. The loop below covers the next 360 frames, or 6 seconds, which
    // take in both the timeout and the whole reel.
    world.StepSeconds(58);
    EXPECT_TRUE(rod->GetIsThrow());
    EXPECT_FALSE(rod->IsReeling());
    // Count the reels: the times the rod starts reeling and the times it plays "back".
    int reelStarts = 0, backAnimations = 0;
    // The previous value is kept so that a change from false to true counts as one reel; counting
    // the frames spent reeling would give a large number for a single one.
    bool wasReeling = false;
    std::string lastState = State();
    for (int i = 0; i < 60 * 6; ++i) {
        world.Step(1);
        if (rod->IsReeling() && !wasReeling) ++reelStarts;
        wasReeling = rod->IsReeling();
        const std::string state = State();
        if (state == "Back" && lastState != "Back") ++backAnimations;
        lastState = state;
    }
    EXPECT_EQ(reelStarts, 1);
    EXPECT_EQ(backAnimations, 1);
    EXPECT_FALSE(rod->GetIsThrow());
    EXPECT_EQ(rod->_float->transform()->parent(), rod->transform());
    // One reel: the animation went back to rest and no second "back" is waiting.
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(rod->GetComponent<engine::Animator>()->GetTrigger("back"));
    EXPECT_TRUE(rod->IsAbleToUse());
    EXPECT_EQ(world.inventory->CountItem(kFish), 0);
}

TEST_F(RodScene, TheFloatHittingSomethingSolidReelsInEmpty) {
    engine::GameObject* wall = world.scene.Create("Crate");
    // The crate covers z 3.25 to 3.75, x -1.7 to 2.3 and y -0.5 to 3.5, a plate across the float's
    // path. Its collider is solid, unlike the sea's trigger.
    wall->transform()->set_position({0.3f, 1.5f, 3.5f});
    wall->AddComponent<engine::BoxCollider>()->set_size({4, 4, 0.5f});
    world.equipment->UseEquiped();
    world.StepSeconds(FishroadController::kCastSeconds + 0.5);
    EXPECT_TRUE(rod->IsReeling());
    EXPECT_EQ(floater->GetCatchCanvas(), nullptr);
    world.StepSeconds(FishroadController::kReelSeconds);
    EXPECT_FALSE(rod->GetIsThrow());
    EXPECT_EQ(world.inventory->CountItem(kFish), 0);
}

TEST_F(RodScene, DuringAnIslandVisitTheRodCannotBeCast) {
    // A location other than the raft blocks the cast. The frame after it lets the equipment
    // controller's request pick up the change.
    PlayerLocation::Set(4);
    world.Step(1);
    EXPECT_FALSE(rod->IsAbleToUse());
    EXPECT_FALSE(world.equipment->request.isAbleToUse);
    PlayerLocation::Set(PlayerLocation::Raft);
    world.Step(1);
    EXPECT_TRUE(rod->IsAbleToUse());
}

}  // namespace
