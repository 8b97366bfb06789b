// The water-volume shark: inside the volume it follows the player and bites within reach, no more
// than once a second however often the volume reports the player; outside it roams.
#include <gtest/gtest.h>

#include "creatures/SharkMovement.h"
#include "creatures/WaterColliderControl.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/AttributeController.h"
#include "player/Unit.h"
#include "tests/creatures/SharkScene.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

struct WaterScene : testing_support::SceneFixture {
    GameObject* player = nullptr;
    SharkMovement* shark = nullptr;
    GameObject* water = nullptr;

    explicit WaterScene(const Vector3& sharkAt) {
        player = Create("Player");
        player->set_tag("Player");
        player->SetActive(false);
        // Fed and watered, so that the survival loop takes no health of its own.
        MYAttribute food = shark_tests::Health(), drink = shark_tests::Health();
        food.attributeName = "FoodSatiety";
        drink.attributeName = "WaterSatiety";
        player->AddComponent<AttributeController>()->attributes = {shark_tests::Health(), food, drink};
        player->AddComponent<CapsuleCollider>();
        player->AddComponent<Rigidbody>()->set_isKinematic(true);
        player->AddComponent<Unit>();
        player->SetActive(true);

        GameObject* go = Create("Shark");
        go->transform()->set_position(sharkAt);
        go->AddComponent<CapsuleCollider>()->set_height(2.0f);
        shark = go->AddComponent<SharkMovement>();

        water = Create("Water");
        water->set_layer(2);
        auto* volume = water->AddComponent<BoxCollider>();
        volume->set_isTrigger(true);
        volume->set_size({30, 4, 30});
        water->AddComponent<WaterColliderControl>();
    }
    float Health() const { return player->GetComponent<AttributeController>()->GetAttribute("Health")->Value(); }
};

TEST(SharkMovement, MeasuresItselfByItsCapsuleAndRoamsToARandomPointAtItsHeight) {
    WaterScene scene({30, -1, 30});   // far off, the player out of reach
    scene.water->SetActive(false);
    scene.StepFrames(1);
    EXPECT_EQ(SharkMovement::Instance.get(), scene.shark);
    EXPECT_FLOAT_EQ(scene.shark->_sharkLenght, 1.5f);
    Transform* end = scene.shark->_endPoint.get();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->gameObject()->name(), "ep");
    EXPECT_FLOAT_EQ(end->position().y, -1.0f);
    EXPECT_LE(std::abs(end->position().x), 20.0f);
    EXPECT_LE(std::abs(end->position().z), 20.0f);
    EXPECT_FALSE(scene.shark->_isAttack);
}

TEST(SharkMovement, BitesASwimmerWithinReachAtMostOnceASecond) {
    WaterScene scene({1.0f, 0, 0});
    scene.StepSeconds(2.5);
    // Bites at 0, 1 and 2 seconds; the volume reported the player about 125 times.
    EXPECT_FLOAT_EQ(scene.Health(), 100.0f - 3 * scene.shark->_damage);
    EXPECT_TRUE(scene.shark->_isAttack);
    EXPECT_FALSE(scene.player->GetComponent<Unit>()->isDead());
}

TEST(SharkMovement, FollowsASwimmerOutOfReachWithoutBitingAndRoamsWhenThePlayerLeaves) {
    WaterScene scene({5.0f, -0.5f, 3.0f});
    scene.player->transform()->set_position({-2, 0, 1});
    scene.StepSeconds(1);
    EXPECT_FLOAT_EQ(scene.Health(), 100.0f);
    EXPECT_TRUE(scene.shark->_isAttack);
    EXPECT_TRUE(Vec3::Equal(scene.shark->_endPoint->position(), Vector3(-2, -0.5f, 1)));

    // Steered while attacking, it stops short of the end point by its own length.
    for (int i = 0; i < 200; ++i) {
        scene.shark->MoveToTarget();
        scene.StepFrames(1);
    }
    EXPECT_NEAR(Vec3::Distance(scene.shark->transform()->position(), scene.shark->_endPoint->position()),
                scene.shark->_sharkLenght, 0.1f);

    scene.player->transform()->set_position({100, 0, 0});
    scene.StepFrames(3);
    EXPECT_FALSE(scene.shark->_isAttack);
    EXPECT_LE(std::abs(scene.shark->_endPoint->position().x), 20.0f);
}

}  // namespace
