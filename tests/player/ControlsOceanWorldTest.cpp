// The ocean world the controls meet: the player stands on the raft, every ground kind is within
// reach, and the sea floor, the ladder and the raft play their parts.
#include <set>

#include "content/scenes/OceanVisuals.h"
#include "content/scenes/OceanWorld.h"
#include "engine/render/Camera.h"
#include "tests/player/ControlsWorld.h"

using namespace controls_test;

TEST(ControlsOceanWorld, ThePlayerStandsOnTheRaftWithTheOnlyMainCameraAndEveryGroundKindAround) {
    ControlsWorld world;
    content::BuildSampleRaft();
    GameObject* standIn = world.scene.Create("Main Camera");
    standIn->set_tag("MainCamera");
    standIn->AddComponent<Camera>();

    GameObject* player = content::BuildOceanWorld();
    ASSERT_NE(player, nullptr);
    world.player = player;
    world.controls = player->GetComponent<FirstPersonController>();
    world.scene.StepSeconds(1);

    EXPECT_NEAR(world.Feet(), content::kRaftDeckHeight + kSkin, 0.03f) << "on the deck";
    EXPECT_EQ(world.controls->groundt, GroundType::Plot);
    EXPECT_FALSE(world.controls->IsSwim());
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::main()->transform()->IsChildOf(player->transform())) << "the stand-in view is gone";
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("MainCamera").size(), 1u);

    std::set<GroundType> kinds;
    for (GroundProxy* proxy : FindObjectsOfType<GroundProxy>()) kinds.insert(proxy->Type);
    EXPECT_EQ(kinds, (std::set<GroundType>{GroundType::Plot, GroundType::Ground, GroundType::Grass, GroundType::Water}));
    EXPECT_NE(GameObject::Find(FirstPersonController::SeaFloorName), nullptr);
    EXPECT_TRUE(ControlLinks::IsLadder(GameObject::Find("Ladder")));
    EXPECT_NE(GameObject::Find("TouchControls/Joystick")->GetComponent<VirtualJoystick>(), nullptr);
}

TEST(ControlsOceanWorld, WalkingOffTheRaftSwimsAndTheLadderBringsThePlayerBackOnDeck) {
    ControlsWorld world;
    content::BuildSampleRaft();
    world.player = content::BuildOceanWorld();
    world.controls = world.player->GetComponent<FirstPersonController>();
    world.scene.StepFrames(kSecond / 2);

    // Off the left edge (-x) just behind the ladder, then along the raft's side to it.
    world.player->transform()->set_eulerAngles({0, 270, 0});
    world.player->transform()->set_position({-1.5f, content::kRaftDeckHeight + content::kPlayerCentreAboveFeet + kSkin, -0.9f});
    world.Hold({0, 1});
    ASSERT_TRUE(world.StepUntil([&] { return world.controls->IsSwim(); }, 3 * kSecond)) << "falls into the sea";
    EXPECT_NEAR(world.Feet(), content::kSeaFloorTop + kSkin, 0.03f);
    world.Hold({0, 0});
    world.scene.StepFrames(10);

    // Facing the raft beside the ladder: forward into the ladder, up, and onto the deck.
    world.player->transform()->set_eulerAngles({0, 90, 0});
    world.player->transform()->set_position({-3.2f, world.Position().y, 0});
    world.scene.StepFrames(2);
    world.Hold({0, 1});
    bool climbed = world.StepUntil([&] { return world.controls->IsClimb; }, 2 * kSecond);
    ASSERT_TRUE(climbed);
    ASSERT_TRUE(world.StepUntil([&] { return !world.controls->IsSwim(); }, 3 * kSecond));
    world.Hold({0, 0});
    world.scene.StepSeconds(1);
    EXPECT_NEAR(world.Feet(), content::kRaftDeckHeight + kSkin, 0.03f);
    EXPECT_EQ(world.controls->groundt, GroundType::Plot);
    EXPECT_EQ(world.listener->heard, (std::vector<bool>{true, false}));
}
