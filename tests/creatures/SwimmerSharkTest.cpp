// The swimmer shark: it shows up behind a swimming player, chases, bites once through its
// animation's bite frame, withdraws, and comes back `delay` seconds later while the player swims.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/creatures/Sharks.h"
#include "creatures/SharkAngerController.h"
#include "engine/Engine.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "player/AttributeController.h"
#include "tests/creatures/SharkScene.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using Anger = SharkAngerController::AngerStates;

namespace {

struct SwimmerScene : ::testing::Test {
    testing_support::SceneFixture scene;
    GameObject* player = nullptr;
    SharkAngerController* shark = nullptr;

    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
        EventManagerGameObjectExtension::Bus();
        player = scene.Create("Player");
        player->set_tag("Player");
        player->AddComponent<AttributeController>()->SetAttributes({shark_tests::Health()});
        GameObject* go = Instantiate(content::kSwimmerShark);
        ASSERT_TRUE(go);
        shark = go->GetComponent<SharkAngerController>();
        shark->player = player;
        shark->delay = 3.0f;
        scene.StepFrames(1);
    }
    float Health() const { return player->GetComponent<AttributeController>()->GetAttribute("Health")->Value(); }
    void Swim(bool swimming) { Post(nullptr, GameEvents::PLAYER_SWIM, swimming); }
    double StepUntil(const std::function<bool()>& done, double limit) {
        for (double t = 0; t <= limit; t += testing_support::SceneFixture::kFrame) {
            if (done()) return t;
            scene.StepFrames(1);
        }
        return -1;
    }
};

TEST_F(SwimmerScene, WaitsUntilThePlayerSwimsThenShowsUpBehindAndBelow) {
    scene.StepSeconds(2);
    EXPECT_EQ(shark->state, Anger::Wait);
    EXPECT_FLOAT_EQ(Health(), 100.0f);

    player->transform()->SetPositionAndRotation({4, 0, 2}, Quat::Euler(0, 90, 0));
    Swim(true);
    scene.StepFrames(1);
    EXPECT_EQ(shark->state, Anger::Follow);
    EXPECT_TRUE(shark->isCycleBegan);
    // Eight metres behind (the player faces +x) and three below, a frame's swim closer.
    Vector3 at = shark->transform()->position();
    EXPECT_NEAR(at.x, 4 - 8 + 0.05f, 0.01f);
    EXPECT_NEAR(at.z, 2, 1e-3f);
    EXPECT_NEAR(at.y, -3 + 0.025f, 0.01f);
    // Level, heading for the player.
    EXPECT_LT(Vec3::Angle(shark->transform()->forward(), Vec3::right), 0.1f);
}

TEST_F(SwimmerScene, ChasesBitesOnceAndComesBackDelaySecondsAfterTheBite) {
    Swim(true);
    const double bitten = StepUntil([&] { return Health() < 100.0f; }, 10);
    ASSERT_GT(bitten, 0);
    EXPECT_FLOAT_EQ(Health(), 100.0f - shark->damage);
    EXPECT_LT(Vec3::Distance(shark->transform()->position(), player->transform()->position()), shark->attackDistance + 0.1f);
    scene.StepFrames(1);
    EXPECT_EQ(shark->state, Anger::Away);

    // Away for `delay` seconds without another bite, then placed behind the player again.
    scene.StepSeconds(2.9);
    EXPECT_EQ(shark->state, Anger::Away);
    scene.StepSeconds(0.2);
    EXPECT_EQ(shark->state, Anger::Follow);
    EXPECT_FLOAT_EQ(Health(), 100.0f - shark->damage);
    EXPECT_GT(Vec3::Distance(shark->transform()->position(), player->transform()->position()), 7.0f);

    // And it keeps coming back while the player stays in the water.
    ASSERT_GT(StepUntil([&] { return Health() < 100.0f - shark->damage; }, 15), 0);
    EXPECT_FLOAT_EQ(Health(), 100.0f - 2 * shark->damage);
}

TEST_F(SwimmerScene, LeavingTheWaterSendsItAwayAtAnyPoint) {
    Swim(true);
    scene.StepSeconds(0.5);
    ASSERT_EQ(shark->state, Anger::Follow);
    Swim(false);
    scene.StepFrames(1);
    EXPECT_EQ(shark->state, Anger::Away);
    scene.StepSeconds(6);
    EXPECT_EQ(shark->state, Anger::Away);
    EXPECT_FALSE(shark->isCycleBegan);
    EXPECT_FLOAT_EQ(Health(), 100.0f);
    // A new swim is a new cycle from behind the player.
    Swim(true);
    scene.StepFrames(1);
    EXPECT_EQ(shark->state, Anger::Follow);
}

}  // namespace
