// Island creatures on a small baked island: they patrol, chase the player who comes near, bite
// on the attack animation's frames, give up at a safe zone, and die into a lootable body.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "items/UI_ItemsBunch.h"
#include "tests/creatures/IslandScene.h"
#include "tools/DamageDealer.h"

using namespace creature_tests;
using engine::Ref;

namespace {

// Steps until `done` holds; false after `limit` seconds.
template <class F>
bool StepUntil(IslandScene& scene, F done, double limit) {
    // The condition is tested before each step, so one that already holds costs no time. With a
    // limit of 0 no frame is stepped and the test after the loop decides alone.
    for (double t = 0; t < limit; t += IslandScene::kFrame) {
        if (done()) return true;
        scene.StepFrames(1);
    }
    // The loop's last step comes after its last test, so a condition met by that step is caught
    // only here.
    return done();
}

}  // namespace

TEST(IslandCreature, PatrolsFromPointToPointPausingAtEach) {
    IslandScene scene;
    std::vector<Transform*> points = {scene.Point({-8, 0, -8}), scene.Point({8, 0, -8}), scene.Point({0, 0, 6})};
    SimplePatrolAI* ai = scene.Creature(points, scene.player);
    // Set before the first frame. The patrol point nearest the player, (0, 0, 6), is still 8 m
    // from it, so the whole triangle lies outside a radius of 3 and no chase can cut the patrol
    // short.
    ai->radius = 3.0f;   // the player, 14 m off, stays unseen
    std::set<int> visited;
    int pauses = 0;
    bool wasWaiting = false, ranBetween = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        scene.StepFrames(1);
        // Only the change from walking to waiting counts, so a pause of many frames adds one. The
        // place is looked up in that same frame, while the creature still stands where it stopped.
        if (ai->isWaiting && !wasWaiting) {
            ++pauses;
            const Vector3 at = ai->transform()->position();
            // The 0.05 allows for a stop slightly outside the reach distance. Height is ignored by
            // Flat, and the set keeps a point visited twice as one entry.
            for (int i = 0; i < 3; ++i)
                if (Flat(at, points[i]->position()) < SimplePatrolAI::kPointReached + 0.05f) visited.insert(i);
        }
        // The speed limit leaves out frames in which the creature is barely moving, when another
        // animation may rightly play. One running frame is enough, as the flag is never cleared.
        if (!ai->isWaiting && engine::Vec3::Distance(ai->GetComponent<engine::NavMeshAgent>()->velocity(), Vector3(0)) > 1.0f)
            ranBetween = ranBetween || IslandScene::Plays(ai, "Run");
        wasWaiting = ai->isWaiting;
    }
    EXPECT_GE(pauses, 4);
    EXPECT_GE(visited.size(), 2u) << "the walk goes to more than one point";
    EXPECT_TRUE(ranBetween) << "the creature runs between points";
    EXPECT_FALSE(ai->isTargetSeen);
    EXPECT_FLOAT_EQ(scene.PlayerHealth(), 100.0f);
}

TEST(IslandCreature, WithOnePatrolPointItAlwaysReturnsToIt) {
    IslandScene scene;
    Transform* only = scene.Point({5, 0, -5});
    SimplePatrolAI* ai = scene.Creature({only});
    // The fixture places the creature on its first point, so it is moved about 14 m away to give
    // it a way back. No prey is passed, so nothing can draw it off the patrol.
    ai->transform()->set_position({-6, 0, 4});
    ASSERT_TRUE(StepUntil(scene, [&] { return Flat(ai->transform()->position(), only->position()) < 1.0f; }, 15.0));
    int pauses = 0;
    bool wasWaiting = ai->isWaiting;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        scene.StepFrames(1);
        // The bound is a little wider than the 1.0 that ended the approach, so small shifts while
        // it settles do not fail the test.
        ASSERT_LT(Flat(ai->transform()->position(), only->position()), 1.2f) << "frame " << frame;
        // A new pause is counted only after isWaiting has been false in between, so five pauses
        // mean that it keeps setting out for the same point again.
        if (ai->isWaiting && !wasWaiting) ++pauses;
        wasWaiting = ai->isWaiting;
        ASSERT_EQ(ai->currentPoint, 0);
    }
    EXPECT_GE(pauses, 5);
}

TEST(IslandCreature, ChasesThePlayerWhoComesNearAndBitesOnTheAttackFrames) {
    IslandScene scene;
    SimplePatrolAI* ai = scene.Creature({scene.Point({0, 0, -6}), scene.Point({-6, 0, -6})}, scene.player);
    scene.StepSeconds(1.0);
    EXPECT_FALSE(ai->isTargetSeen) << "the player, 20 m off, is not seen";

    scene.MovePlayer({3, 1, -2});   // 5 m from where the creature stood, within its sight
    // Guards the premise of the test: were the template's radius 5 or less, the failure would show
    // here and not as a chase that never starts.
    ASSERT_LT(5.0f, ai->radius);
    ASSERT_TRUE(StepUntil(scene, [&] { return ai->isTargetSeen; }, 1.0));
    EXPECT_FALSE(ai->isWaiting);
    auto* call = ai->GetComponent<engine::AudioSource>();
    bool called = false;
    ASSERT_TRUE(StepUntil(scene, [&] {
        // Sampled in each frame before the attack is tested, and kept once true, because the sound
        // may be over by the time the creature attacks.
        called = called || call->isPlaying();
        return IslandScene::Plays(ai, "Attack");
    }, 8.0));
    EXPECT_TRUE(called) << "it calls while it runs at the player";
    EXPECT_LT(Flat(ai->transform()->position(), scene.player->transform()->position()), ai->attackDistance);
    EXPECT_FLOAT_EQ(scene.PlayerHealth(), 100.0f) << "no bite before the bite frame";

    // One bite per one-second pass of the attack, each within the dealer's range.
    const DamageDealer* dealer = ai->GetComponent<DamageDealer>();
    ASSERT_NE(dealer, nullptr);
    // Three passes of the attack give three bites. The damage of each may lie anywhere from
    // damageMin to damageMax, so the total is checked against three times each bound.
    scene.StepSeconds(3.0);
    const float lost = 100.0f - scene.PlayerHealth();
    EXPECT_GE(lost, 3 * dealer->damageMin);
    EXPECT_LE(lost, 3 * dealer->damageMax);

    // Stepping away starts the chase again, and the creature keeps up.
    scene.MovePlayer({-5, 1, 5});
    // The move itself changes no animation; the creature notices the distance and leaves the
    // attack state only as frames are stepped.
    scene.StepFrames(2);
    EXPECT_TRUE(IslandScene::Plays(ai, "Run"));
    ASSERT_TRUE(StepUntil(scene, [&] { return IslandScene::Plays(ai, "Attack"); }, 8.0));
}

TEST(IslandCreature, GivesUpAtASafeZoneAndIgnoresThePlayerForTenSeconds) {
    IslandScene scene;
    SimplePatrolAI* ai = scene.Creature({scene.Point({-8, 0, -8}), scene.Point({8, 0, -8})}, scene.player);
    // The player stands 2 m beside the straight line between the two points (z -6 against z -8),
    // so the patrol itself brings the creature close.
    scene.MovePlayer({3, 1, -6});
    ASSERT_TRUE(StepUntil(scene, [&] { return IslandScene::Plays(ai, "Attack"); }, 10.0));

    scene.SafeZone();
    // No frame is stepped after the post, so these flags must be set by the event handler itself.
    EXPECT_FALSE(ai->isTargetSeen);
    EXPECT_TRUE(ai->isLoseTarget);
    EXPECT_TRUE(ai->isCalced);
    const float health = scene.PlayerHealth();
    scene.StepSeconds(9.5);
    EXPECT_FALSE(ai->isTargetSeen) << "the player is ignored though still in reach";
    EXPECT_FLOAT_EQ(scene.PlayerHealth(), health);
    EXPECT_GT(Flat(ai->transform()->position(), scene.player->transform()->position()), 1.6f) << "it walked off";

    // After ten seconds the player, still within the detection radius, is chased again.
    ASSERT_TRUE(StepUntil(scene, [&] { return ai->isTargetSeen; }, 1.0));
    EXPECT_FALSE(ai->isLoseTarget);
}

TEST(IslandCreature, ASafeZoneWhileNotChasedChangesNothing) {
    IslandScene scene;
    SimplePatrolAI* ai = scene.Creature({scene.Point({-8, 0, -8}), scene.Point({8, 0, -8})}, scene.player);
    scene.StepSeconds(2.0);
    // The state is copied right before the post and compared with no step between, so any
    // difference can come only from the event and not from the patrol going on.
    const bool waiting = ai->isWaiting, calced = ai->isCalced;
    const int point = ai->currentPoint;
    scene.SafeZone();
    EXPECT_FALSE(ai->isLoseTarget);
    EXPECT_EQ(ai->isWaiting, waiting);
    EXPECT_EQ(ai->isCalced, calced);
    EXPECT_EQ(ai->currentPoint, point);
    // So a player who comes near right after is chased at once.
    scene.MovePlayer(ai->transform()->position() + Vector3(3, 1, 0));
    // The short limit matters: had the event begun the ten seconds of ignoring, the player would
    // not be seen in time.
    ASSERT_TRUE(StepUntil(scene, [&] { return ai->isTargetSeen; }, 0.2));
}

TEST(IslandCreature, APlayerOnTheDealersIgnoreListIsNeverBitten) {
    IslandScene scene;
    SimplePatrolAI* ai = scene.Creature({scene.Point({0, 0, -6})}, scene.player);
    ai->GetComponent<DamageDealer>()->IgnoreWithComponent.emplace_back(scene.player->GetComponent<PlayerMark>());
    scene.MovePlayer({2, 1, -6});
    ASSERT_TRUE(StepUntil(scene, [&] { return IslandScene::Plays(ai, "Attack"); }, 8.0));
    scene.StepSeconds(4.0);
    // Without this check, full health could also mean that the creature had merely stopped
    // attacking.
    EXPECT_TRUE(IslandScene::Plays(ai, "Attack")) << "it keeps biting";
    EXPECT_FLOAT_EQ(scene.PlayerHealth(), 100.0f);
}

TEST(IslandCreature, DiesIntoABodyBesideItThatHoldsTheLootAndCanBeLookedAt) {
    IslandScene scene;
    SimplePatrolAI* ai = scene.Creature({scene.Point({0, 0, 0})}, scene.player);
    // Every bunch is examined: a sure one after one that never drops is still kept.
    ai->bunches = {ItemBunch(8, 2, 3), ItemBunch(3, 1, 2), ItemBunch(7, 4, 5)};
    // Chances belong to bunches by index, so the 0 is for item 3. Placed in the middle, it shows
    // that a failed draw does not end the loop.
    ai->lootChance = {100, 0, 100};
    scene.StepSeconds(0.5);
    // The Ref turns false when the object is destroyed. Body and animator are fetched now because
    // they outlive the creature, while ai must not be used after its death.
    Ref<GameObject> creature = ai->gameObject();
    GameObject* body = IslandScene::AnimatorOf(ai)->gameObject();
    engine::Animator* animator = IslandScene::AnimatorOf(ai);

    IslandScene::HurtCreature(ai, 30.0f);
    scene.StepFrames(1);
    EXPECT_TRUE(creature) << "still alive at half health";
    IslandScene::HurtCreature(ai, 40.0f);
    scene.StepFrames(1);
    EXPECT_FALSE(creature) << "the creature object is gone";
    // The body begins as part of the creature and has to be moved under the island before the
    // creature is destroyed, or it would go with its parent.
    ASSERT_EQ(body->transform()->parent(), scene.island->transform()) << "the body stays where the creature was";
    EXPECT_TRUE(animator->GetBool("Death"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Death"));

    auto* loot = body->GetComponent<UI_ItemsBunch>();
    ASSERT_TRUE(loot);
    // The exact counts rely on the upper number of a bunch not being drawn: (8, 2, 3) gives 2 and
    // (7, 4, 5) gives 4.
    EXPECT_EQ(loot->CountOf(8), 2);
    EXPECT_EQ(loot->CountOf(3), 0);
    EXPECT_EQ(loot->CountOf(7), 4);

    // The player's aim finds the body and its bunch.
    scene.StepFrames(1);
    engine::RaycastHit hit;
    // The ray starts 3 m above the body and ends 2 m below it. The ground has a collider too, so
    // the body's must be met first.
    ASSERT_TRUE(engine::Physics::Raycast(body->transform()->position() + Vector3(0, 3, 0), Vector3(0, -1, 0), hit, 5.0f));
    EXPECT_EQ(hit.collider()->gameObject(), body);

    // Its attack frames bite no one any more.
    animator->Play("Attack");
    scene.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(scene.PlayerHealth(), 100.0f);
}

TEST(IslandCreatureLoot, ABunchIsKeptExactlyWhenTheDrawIsBelowItsChance) {
    struct Case {
        int chance;
        int keptDraws;   // of the 100 draws 0..99
    } cases[] = {{0, 0}, {1, 1}, {30, 30}, {99, 99}, {100, 100}};
    for (const Case& c : cases) {
        int kept = 0;
        // A draw is kept when it is below the chance: 30 keeps draws 0 to 29, and 100 keeps them
        // all because the highest draw is 99.
        for (int draw = 0; draw < 100; ++draw) kept += SimplePatrolAI::KeepsLoot(draw, c.chance) ? 1 : 0;
        EXPECT_EQ(kept, c.keptDraws) << "chance " << c.chance;
    }
    EXPECT_FALSE(SimplePatrolAI::KeepsLoot(0, 0)) << "a chance of 0 drops nothing, even for a draw of 0";
    EXPECT_TRUE(SimplePatrolAI::KeepsLoot(99, 100));
}

TEST(IslandCreatureLoot, MissingChancesAreFilledWithZeroAndLoggedWhenLoaded) {
    engine::LogCapture log;
    std::vector<int> chances = {100};
    EXPECT_FALSE(SimplePatrolAI::CheckLootChance(chances, 3, "Beast"));
    EXPECT_EQ(chances, (std::vector<int>{100, 0, 0}));
    EXPECT_TRUE(log.Contains("SimplePatrolAI \"Beast\": 3 loot bunches but 1 loot chances; the missing chances count as 0"));
    log.Clear();
    // The first call filled the list in place, so the same list now passes and logs nothing.
    EXPECT_TRUE(SimplePatrolAI::CheckLootChance(chances, 3, "Beast"));
    std::vector<int> more = {10, 20, 30};
    EXPECT_TRUE(SimplePatrolAI::CheckLootChance(more, 2, "Beast"));
    EXPECT_EQ(more.size(), 3u) << "spare chances are left alone";
    EXPECT_FALSE(log.Contains("SimplePatrolAI"));
}

TEST(IslandCreatureLoot, ACreatureWithTooFewChancesDiesWithoutTheMissingBunches) {
    IslandScene scene;
    SimplePatrolAI* ai = scene.Creature({scene.Point({0, 0, 0})});
    GameObject* root = ai->gameObject();
    // Switched off before the lists are changed, so that the copy is made inactive and wakes only
    // at SetActive(true), with the short list in it and the log capture already listening.
    root->SetActive(false);
    ai->bunches = {ItemBunch(8, 1, 2), ItemBunch(3, 1, 2), ItemBunch(7, 1, 2)};
    ai->lootChance = {100};
    // A copy wakes with the short list and checks it.
    engine::LogCapture log;
    GameObject* copy = engine::Instantiate(root, scene.island->transform());
    copy->SetActive(true);
    EXPECT_TRUE(log.Contains("the missing chances count as 0"));
    auto* copied = copy->GetComponent<SimplePatrolAI>();
    EXPECT_EQ(copied->lootChance.size(), 3u);
    GameObject* body = IslandScene::AnimatorOf(copied)->gameObject();
    scene.StepFrames(1);
    IslandScene::HurtCreature(copied, 1000.0f);
    // Looked up without stepping a frame: the loot is put on the body during the blow itself.
    auto* loot = body->GetComponent<UI_ItemsBunch>();
    ASSERT_TRUE(loot);
    EXPECT_EQ(loot->CountOf(8), 1);
    EXPECT_EQ(loot->CountOf(3), 0);
    EXPECT_EQ(loot->CountOf(7), 0);
}
