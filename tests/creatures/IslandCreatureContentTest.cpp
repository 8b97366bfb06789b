// The island creature as content builds it: its parts and settings, its placing on an island,
// and the fight as the player has it, from the spear in the inventory to the loot in it.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/creatures/CreatureYard.h"
#include "content/creatures/IslandCreatures.h"
#include "content/scenes/Scenes.h"
#include "content/items/ItemContent.h"
#include "creatures/DinoAnimationController.h"
#include "creatures/SimplePatrolAI.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "equipment/MultiButtonHandle.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"
#include "items/UI_ItemsBunch.h"
#include "player/AttributeController.h"
#include "tests/creatures/SpearInHand.h"
#include "tests/support/SceneFixture.h"
#include "tools/DamageDealer.h"
#include "tools/SpearController.h"

using namespace engine;

namespace {

// Registers the whole content before each test, since Instantiate and the scenes look things up by
// name. A fatal failure in SetUp makes gtest skip the test body, so a broken registration is
// reported once with its own text.
struct CreatureContent : ::testing::Test {
    testing_support::SceneFixture scene;
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    }
};

// A linear search by id that gives null when nothing matches; the loot checks use that to catch a
// drop naming an item outside the catalogue.
const ItemDefinition* Catalogue(int id) {
    for (const ItemDefinition& def : content::ItemDefinitions())
        if (def.itemID == id) return &def;
    return nullptr;
}

TEST_F(CreatureContent, TheTemplateIsAWholeCreatureWithItsBodyAnimatorAndLoot) {
    GameObject* go = Instantiate(content::kIslandCreature);
    ASSERT_TRUE(go);
    auto* ai = go->GetComponent<SimplePatrolAI>();
    ASSERT_TRUE(ai);
    EXPECT_EQ(ai->agent.get(), go->GetComponent<NavMeshAgent>());
    EXPECT_TRUE(ai->source && ai->attackingCall);
    EXPECT_GT(ai->radius, ai->attackDistance);
    EXPECT_FLOAT_EQ(go->GetComponent<AttributeController>()->GetAttribute("Health")->Value(), 60.0f);
    auto* dealer = go->GetComponent<DamageDealer>();
    ASSERT_TRUE(dealer);
    EXPECT_GT(dealer->damageMin, 0.0f);
    EXPECT_TRUE(dealer->IgnoreWithComponent.empty());
    auto* hurtBox = go->GetComponent<BoxCollider>();
    ASSERT_TRUE(hurtBox);
    EXPECT_TRUE(hurtBox->isTrigger()) << "never baked into the navigation mesh";

    // The AI sits on the creature's root and the animation on a separate body object, each holding
    // a reference to the other. The split matters at death, when the root goes and the body stays
    // behind to be looted.
    DinoAnimationController* anim = ai->animator.get();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->ai.get(), ai);
    EXPECT_TRUE(anim->source && anim->clip);
    // The names are compared as an ordered list, then each is looked up in the controller, where a
    // result below zero means there is no such state.
    EXPECT_EQ(anim->states, (std::vector<std::string>{"Idle", "Attack", "Run", "Death"}));
    GameObject* body = anim->gameObject();
    EXPECT_NE(body, go);
    EXPECT_GE(body->GetComponentsInChildren<MeshRenderer>().size(), 10u) << "body, head, legs and tail";
    auto* lootBox = body->GetComponent<BoxCollider>();
    ASSERT_TRUE(lootBox);
    EXPECT_FALSE(lootBox->enabled()) << "the body is looked at only once dead";

    auto* animator = body->GetComponent<Animator>();
    ASSERT_TRUE(animator && animator->runtimeAnimatorController);
    const AnimatorController& controller = *animator->runtimeAnimatorController;
    for (const char* state : {"Idle", "Attack", "Run", "Death"}) EXPECT_GE(controller.FindState(state), 0) << state;
    std::vector<std::string> attackEvents;
    for (const AnimationEvent& e : controller.states()[controller.FindState("Attack")].events)
        attackEvents.push_back(e.functionName);
    // The order counts as well as the names: the attack's sound event comes before the one that
    // deals the damage.
    EXPECT_EQ(attackEvents, (std::vector<std::string>{"PlayAttack", "Damage"}));

    // The loot: catalogue items, each with a chance, at least one sure to drop.
    const content::CreatureLoot& loot = content::IslandCreatureLoot();
    // lootChance and bunches are matched by index, so their lengths must agree. The first bunch is
    // raw fish at 100, and the spear test below relies on that when it expects at least one fish.
    ASSERT_EQ(loot.lootChance.size(), loot.bunches.size());
    EXPECT_EQ(ai->bunches.size(), loot.bunches.size());
    for (const ItemBunch& b : loot.bunches) EXPECT_TRUE(Catalogue(b.itemID)) << b.itemID;
    ASSERT_TRUE(Catalogue(loot.bunches[0].itemID));
    EXPECT_EQ(Catalogue(loot.bunches[0].itemID)->name, "Raw Fish");
    EXPECT_EQ(loot.lootChance[0], 100);
}

TEST_F(CreatureContent, PlacingPutsEachCreatureAtAPatrolPointUnderTheIsland) {
    GameObject* island = scene.Create("Island");
    island->transform()->set_position({50, 0, 50});
    GameObject* player = scene.Create("Player");
    std::vector<Transform*> points;
    for (float x : {45.0f, 55.0f}) {
        GameObject* p = scene.Create("Point", island->transform());
        p->transform()->set_position({x, 0, 52});
        points.push_back(p->transform());
    }
    // A null entry at the end, to show that it is dropped before creatures are dealt out. The
    // third creature must therefore wrap round to the first point (2 % 2 = 0) instead of landing
    // on the null.
    points.push_back(nullptr);
    std::vector<GameObject*> placed = content::PlaceIslandCreatures(island->transform(), points, player, 3);
    ASSERT_EQ(placed.size(), 3u);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i]->transform()->parent(), island->transform());
        EXPECT_EQ(placed[i]->transform()->position(), points[i % 2]->position());
        auto* ai = placed[i]->GetComponent<SimplePatrolAI>();
        EXPECT_EQ(ai->points.size(), 2u) << "null points are left out";
        EXPECT_EQ(ai->target.get(), player);
        EXPECT_EQ(ai->animator->gameObject()->transform()->parent(), placed[i]->transform()) << "each has its own body";
    }
    EXPECT_TRUE(content::PlaceIslandCreatures(island->transform(), points, player, 0).empty());
    // With no points to choose from, the island's own position is used.
    std::vector<GameObject*> alone = content::PlaceIslandCreatures(island->transform(), {}, nullptr, 1);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0]->transform()->position(), island->transform()->position());
    scene.StepSeconds(2.0);   // with no mesh, no points and no player it only stands
}

// The player equips the spear from the inventory, thrusts until the creature in front of it dies,
// and takes the body's loot into the inventory the way any bunch is taken.
TEST_F(CreatureContent, TheSpearKillsACreatureAndItsBodysLootGoesIntoTheInventory) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    scene.StepFrames(2);
    auto* inventory = FindObjectOfType<UI_Inventory>();
    ASSERT_TRUE(inventory);
    SpearController* spear = creature_tests::EquipTheSpear(scene);
    ASSERT_TRUE(spear && spear->isEquiped());

    std::vector<GameObject*> placed = content::PlaceIslandCreatures(nullptr, {}, nullptr, 1);
    ASSERT_EQ(placed.size(), 1u);
    // A Ref, so that it turns null when the creature is destroyed; that ends the loop below and is
    // the proof of the kill.
    Ref<GameObject> creature = placed[0];
    // Fetched while the creature lives, because the AI that leads to it is gone afterwards. The
    // body outlives its creature, and the loot is read from it after the death.
    GameObject* body = placed[0]->GetComponent<SimplePatrolAI>()->animator->gameObject();
    // Its flank in the thrust's reach.
    placed[0]->transform()->set_position(spear->transform()->TransformPoint({0, 0, 1.4f}) - Vec3::up * 0.5f);
    scene.StepFrames(2);

    // Eight thrusts are the upper bound: against the creature's 60 health they suffice if one
    // deals 7.5 on average. Damage and drops may vary, so the test fixes neither the number of
    // thrusts nor the exact loot.
    for (int thrust = 0; thrust < 8 && creature; ++thrust) {
        FindObjectOfType<MultiButtonHandle>()->Handle();
        // Steps a few frames beyond a whole thrust, so that one has ended before the button is
        // handled again.
        scene.StepFrames(SpearController::kSteps + 4);
    }
    ASSERT_FALSE(creature) << "the thrusts killed it";
    auto* loot = body->GetComponent<UI_ItemsBunch>();
    ASSERT_TRUE(loot);
    const int fish = loot->CountOf(8);
    EXPECT_GE(fish, 1) << "the sure bunch of raw fish";
    // Counted just before the pickup and compared with what the body held, so the check works for
    // any amount dropped.
    const int before = inventory->CountItem(8);
    Ref<GameObject> remains = body;
    inventory->PickupBunch(body);
    EXPECT_EQ(inventory->CountItem(8), before + fish);
    scene.StepFrames(1);
    EXPECT_FALSE(remains) << "an emptied body goes away";
}

}  // namespace

// The developers' yard exists only in developer mode; there the creatures walk, bite the post
// and one lies dead with its loot.
TEST(CreatureYard, OnlyDevelopersHaveItAndItsCreaturesWalkBiteAndDie) {
    testing_support::SceneFixture scene;
    // Scene registrations and the developer flag are shared by the process, so what earlier tests
    // registered is cleared first; otherwise the yard could be found although this registration
    // left it out.
    SceneManager::ClearRegistrations();
    Application::set_developerMode(false);
    content::RegisterScenes();
    EXPECT_FALSE(SceneManager::Has(content::kCreatureYardScene));

    Application::set_developerMode(true);
    std::string problem;
    ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    // The flag matters while registering, not later: it is switched off again here, and the yard
    // can still be found and loaded.
    Application::set_developerMode(false);
    ASSERT_TRUE(SceneManager::Has(content::kCreatureYardScene));
    ASSERT_TRUE(SceneManager::LoadSceneNow(content::kCreatureYardScene));
    scene.StepSeconds(6.0);
    EXPECT_TRUE(NavMesh::isBuilt());
    std::vector<SimplePatrolAI*> alive = FindObjectsOfType<SimplePatrolAI>();
    // The dead creature no longer has its SimplePatrolAI, so the search finds the three living
    // ones.
    EXPECT_EQ(alive.size(), 3u);
    GameObject* post = GameObject::Find("Post");
    ASSERT_TRUE(post);
    // Any drop below 100000 counts as a bite; how many landed in six seconds is left open.
    EXPECT_LT(post->GetComponent<AttributeController>()->GetAttribute("Health")->Value(), 100000.0f);
    auto* body = FindObjectOfType<UI_ItemsBunch>();
    ASSERT_TRUE(body);
    EXPECT_GE(body->CountOf(8), 1);
}
