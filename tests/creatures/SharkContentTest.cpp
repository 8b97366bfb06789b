// The sharks as content builds them: the raft shark's bite frames wear a raft block down until
// the building manager takes it off the raft, and the ocean scene has both sharks.
#include <gtest/gtest.h>

#include "building/BuildingController.h"
#include "building/BuildingManager.h"
#include "building/IBlock.h"
#include "content/Content.h"
#include "content/creatures/Sharks.h"
#include "creatures/SharkAngerController.h"
#include "creatures/SharkController.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/core/Find.h"
#include "equipment/MultiButtonHandle.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"
#include "player/AttributeController.h"
#include "tests/creatures/SpearInHand.h"
#include "tests/support/SceneFixture.h"
#include "tools/SpearController.h"

using namespace engine;
using State = SharkController::SharkState;

namespace {

struct SharkContent : ::testing::Test {
    testing_support::SceneFixture scene;
    void SetUp() override {
        SharkController::isTimerWork = false;
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    }
};

TEST_F(SharkContent, TheRaftSharksBitesWearABlockDownUntilTheBuildingManagerTakesItOff) {
    EventManagerGameObjectExtension::Bus();
    GameObject* manager = scene.Create("BuildingManager");
    manager->SetActive(false);
    GameObject* raft = scene.Create("Raft", manager->transform());
    GameObject* block = Instantiate("Block:Foundation", {0, 0, 0}, Quat::identity, raft->transform());
    ASSERT_TRUE(block);
    Ref<BuildingController> building = raft->AddComponent<BuildingController>();
    manager->AddComponent<BuildingManager>()->buildings = {building};
    manager->SetActive(true);

    GameObject* go = Instantiate(content::kRaftShark);
    auto* shark = go->GetComponent<SharkController>();
    shark->distance = 6.0f;
    shark->changeStateTimeMin = shark->changeStateTimeMax = 2.0f;
    shark->damage = 30.0f;   // four bites take a block's 100 health
    Animator* animator = go->GetComponentInChildren<Animator>();
    ASSERT_TRUE(animator);

    int frames = 0;
    while (shark->state != State::Attack && frames++ < 60 * 30) scene.StepFrames(1);
    ASSERT_EQ(shark->state, State::Attack);
    EXPECT_EQ(shark->target.get(), block);
    scene.StepSeconds(0.5);
    EXPECT_TRUE(animator->GetBool("Attack"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));

    // One bite per 1.2 s snap: the fourth, near five seconds in, breaks the block.
    auto* health = block->GetComponent<AttributeController>();
    scene.StepSeconds(3.0);
    EXPECT_FLOAT_EQ(health->GetAttribute("Health")->Value(), 100.0f - 3 * 30.0f);
    Ref<GameObject> bitten = block;
    scene.StepSeconds(1.5);
    EXPECT_FALSE(bitten) << "the block is gone";
    EXPECT_TRUE(!building || building->Blocks().empty());
    // With nothing left to bite the shark swims off.
    EXPECT_EQ(shark->state, State::AttackTransition);
    EXPECT_TRUE(animator->GetBool("Away"));
}

TEST_F(SharkContent, TheOceanSceneHasTheRaftSharkAndTheSwimmerSharkHuntingThePlayer) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    scene.StepFrames(2);
    auto* shark = FindObjectOfType<SharkController>();
    ASSERT_TRUE(shark);
    EXPECT_EQ(shark->state, State::Swim);
    EXPECT_TRUE(shark->building);
    EXPECT_TRUE(shark->GetComponent<AttributeController>()->Contains("Health"));
    EXPECT_TRUE(shark->anim);
    auto* swimmer = FindObjectOfType<SharkAngerController>();
    ASSERT_TRUE(swimmer);
    ASSERT_TRUE(swimmer->player);
    EXPECT_EQ(swimmer->player->tag(), "Player");
    EXPECT_EQ(swimmer->state, SharkAngerController::AngerStates::Wait);
}

}  // namespace

// The whole fight as the player has it: the raft shark bites a block of the real raft, the player
// thrusts the spear from the inventory at it, and the blow scares it off the raft at once.
TEST_F(SharkContent, TheSpearFromTheInventoryScaresTheBitingSharkOff) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    scene.StepFrames(2);
    int scared = 0;
    GameObject* ears = scene.Create("Ears");
    EventManagerGameObjectExtension::Subscribe(
        ears, GameEvents::CREATURE_SCARED, EventHandler(ears, "scared", [&scared](Component*, const std::any&) { ++scared; }));

    SpearController* spear = creature_tests::EquipTheSpear(scene);
    ASSERT_TRUE(spear && spear->isEquiped());

    // The shark has come to bite the block under the player's feet, its body within the thrust.
    auto* shark = FindObjectOfType<SharkController>();
    ASSERT_TRUE(shark);
    GameObject* block = GameObject::Find("BaseWoodBlock");
    ASSERT_TRUE(block);
    shark->transform()->set_position(spear->transform()->TransformPoint({0, 0, 0.9f}));
    shark->target = block;
    shark->isNear = true;
    shark->SetState(SharkController::SharkState::Attack);
    scene.StepFrames(2);
    ASSERT_EQ(shark->state, SharkController::SharkState::Attack);
    const float before = shark->GetComponent<AttributeController>()->GetAttribute("Health")->Value();

    FindObjectOfType<MultiButtonHandle>()->Handle();
    scene.StepFrames(SpearController::kSteps + 4);
    EXPECT_LT(shark->GetComponent<AttributeController>()->GetAttribute("Health")->Value(), before) << "the thrust hit";
    EXPECT_EQ(scared, 1);
    EXPECT_EQ(shark->state, SharkController::SharkState::AttackTransition) << "it leaves the raft";
    EXPECT_FALSE(shark->target);
}
