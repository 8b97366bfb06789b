// The spear: what its volume lists, the thrust's reach and timing, the damage each thrust takes
// from each creature in reach, the ignore list, and the equipment keeping it in hand mid-thrust.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "equipment/EquipmentController.h"
#include "framework/events/EventNames.h"
#include "player/AttributeController.h"
#include "tests/building/ConstructionWorld.h"
#include "tests/support/SceneFixture.h"
#include "tools/DamageDealer.h"
#include "tools/SpearController.h"

using construction_test::MakeRecorder;
using engine::GameObject;
using engine::Vector3;

namespace {

// Forty thrusts at 20 damage each take 800 at most, so no creature here runs out of health and a
// loss can be read as a plain difference.
constexpr float kStartHealth = 1000.0f;

// A kind of object the dealer may be told to spare.
class Marker : public engine::Component {};

MYAttribute Attribute(const std::string& name, float value) {
    MYAttribute a;
    a.attributeName = name;
    a.value = value;
    return a;
}

class SpearScene : public ::testing::Test {
protected:
    // The scene holds the objects; the pointers below only borrow them.
    testing_support::SceneFixture scene;
    GameObject* hand = nullptr;
    GameObject* spearObject = nullptr;
    SpearController* spear = nullptr;
    DamageDealer* dealer = nullptr;

    // The spear rests in a hand 1 m up; its volume covers 0.2 m to 1.8 m ahead of the hand, so
    // what stands 1.2 m ahead stays in it during the whole thrust.
    void SetUp() override {
        hand = scene.Create("Hand");
        hand->transform()->set_position({0, 1, 0});
        spearObject = scene.Create("Spear", hand->transform());
        // The things the tests put in reach have colliders but no body, so this is the only
        // rigidbody of each pair. Kinematic and without gravity, it follows the hand instead of
        // falling out of it.
        auto* body = spearObject->AddComponent<engine::Rigidbody>();
        body->set_isKinematic(true);
        body->set_useGravity(false);
        auto* reach = spearObject->AddComponent<engine::BoxCollider>();
        reach->set_isTrigger(true);
        // Centre 1.0 and length 1.6 give 0.2 to 1.8. With the spear 0.8 m out that becomes 1.0 to
        // 2.6, and a box at 1.2 spans 1.15 to 1.25, still inside.
        reach->set_center({0, 0, 1.0f});
        reach->set_size({0.4f, 0.4f, 1.6f});
        dealer = spearObject->AddComponent<DamageDealer>();
        // The two ends are well apart, so a test can tell separate draws from a fixed amount.
        dealer->damageMin = 10.0f;
        dealer->damageMax = 20.0f;
        spear = spearObject->AddComponent<SpearController>();
        scene.StepFrames(1);
    }
    // A small box `at` (world), with the given attributes (none: no attribute controller).
    GameObject* Thing(const std::string& name, const Vector3& at, std::vector<MYAttribute> attributes,
                      engine::Transform* parent = nullptr) {
        GameObject* go = scene.Create(name, parent);
        go->transform()->set_position(at);
        go->AddComponent<engine::BoxCollider>()->set_size({0.1f, 0.1f, 0.1f});
        // With an empty list the object has no controller at all, which is another case than a
        // controller that lacks "Health". The first test uses both.
        if (!attributes.empty()) go->AddComponent<AttributeController>()->SetAttributes(std::move(attributes));
        return go;
    }
    GameObject* Creature(const std::string& name, const Vector3& at) {
        return Thing(name, at, {Attribute("Health", kStartHealth)});
    }
    // Neither the controller nor the attribute is checked for null, so call this only for objects
    // made with a "Health" attribute.
    static float Health(GameObject* creature) {
        return creature->GetComponent<AttributeController>()->GetAttribute("Health")->Value();
    }
    // It counts instead of searching, because the list may hold the same object several times.
    int Listed(GameObject* object) const {
        return static_cast<int>(std::count_if(spear->damageTarget.begin(), spear->damageTarget.end(),
                                              [&](const engine::Ref<GameObject>& t) { return t.get() == object; }));
    }
    // Runs one thrust to its end; the number of frames it took.
    int Thrust() {
        // Interact starts the thrust and clearing isUsed ends it. The limit of 60 frames keeps a
        // thrust that never ends from hanging the run: the returned 60 then fails the comparison
        // with kSteps.
        spear->Interact();
        int frames = 0;
        while (spear->isUsed && frames < 60) {
            scene.StepFrames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(SpearScene, TheVolumeListsWhatCarriesHealthButNeitherThePlayerHoldingItNorOtherThings) {
    GameObject* creature = Creature("Shark", {0, 1, 1.2f});
    // The boxes stand 0.1 m to either side of the creature, within the volume's 0.2 m half width,
    // so position cannot be what keeps them off the list.
    GameObject* noAttributes = Thing("Crate", {0.1f, 1, 1.2f}, {});
    GameObject* noHealth = Thing("Purse", {-0.1f, 1, 1.2f}, {Attribute("Coins", 5)});
    // The player who holds the spear reaches into its volume with a collider of their own.
    GameObject* player = Creature("Player", {0, 1, -3});
    hand->transform()->SetParent(player->transform());
    GameObject* twice = Creature("Twice", {0.1f, 1.1f, 1.3f});
    // The second collider is centred at x = 0, also inside the volume, so one object enters it
    // twice.
    twice->AddComponent<engine::BoxCollider>()->set_center({-0.1f, 0, 0});
    // The player stands at z = -3, and 4.2 ahead of that is 1.2, inside the volume. It has health
    // too, which leaves the shared hierarchy as the only reason to skip it.
    player->GetComponent<engine::BoxCollider>()->set_center({0, 0, 4.2f});
    // The colliders were moved after creation, so physics needs frames to report who is inside
    // before the list is read.
    scene.StepFrames(3);

    EXPECT_EQ(Listed(creature), 1);
    EXPECT_EQ(Listed(noAttributes), 0);
    EXPECT_EQ(Listed(noHealth), 0);
    EXPECT_EQ(Listed(player), 0) << "the spear is part of the player's hierarchy";
    EXPECT_EQ(Listed(twice), 2) << "each collider that enters lists its object once more";

    Thrust();
    EXPECT_LT(Health(creature), kStartHealth);
    EXPECT_EQ(Health(player), kStartHealth);
    // Two listings mean two draws of 10 to 20, so the sum lies between 20 and 40.
    const float twiceLoss = kStartHealth - Health(twice);
    EXPECT_GE(twiceLoss, 20.0f) << "hurt once per listing";
    EXPECT_LE(twiceLoss, 40.0f);

    twice->transform()->set_position({5, 5, 5});
    scene.StepFrames(2);
    EXPECT_EQ(Listed(twice), 0) << "each collider that leaves takes one listing off";
}

TEST_F(SpearScene, TheThrustGoesOutSixteenStepsDealsJustBeforeTheLastOneAndSnapsBack) {
    GameObject* creature = Creature("Shark", {0, 1, 1.2f});
    scene.StepFrames(2);
    // The recorder has to exist before the thrust, or it would miss what is announced during it.
    auto* recorder = MakeRecorder({GameEvents::TOOL_ABLE_USE});
    ASSERT_TRUE(spear->IsAbleToUse());

    spear->Interact();
    float furthest = spear->transform()->localPosition().z;
    // Interact itself takes the first step of 0.05 m, before any frame has run. Sixteen such steps
    // make the 0.8 m expected below.
    EXPECT_NEAR(furthest, 0.05f, 1e-5f) << "the first step is taken at once";
    int frames = 0, dealtAt = -1;
    float zWhenDealt = -1.0f;
    while (spear->isUsed && frames < 60) {
        scene.StepFrames(1);
        ++frames;
        furthest = std::max(furthest, spear->transform()->localPosition().z);
        // Only the first frame with a loss is kept; later passes leave dealtAt and the position
        // alone.
        if (dealtAt < 0 && Health(creature) < kStartHealth) {
            dealtAt = frames;
            zWhenDealt = spear->transform()->localPosition().z;
        }
        // The last pass of the loop ends with isUsed cleared, so the check applies only while the
        // thrust still runs.
        if (spear->isUsed) {
            EXPECT_FALSE(spear->IsAbleToUse()) << frames;
        }
    }
    EXPECT_EQ(frames, SpearController::kSteps);
    EXPECT_EQ(dealtAt, SpearController::kDealStep);
    // One step in Interact and one in each of 15 frames make 16, and 16 x 0.05 = 0.8. The damage
    // therefore shows in the frame where the spear is furthest out, and the next frame brings it
    // home.
    EXPECT_NEAR(zWhenDealt, 0.8f, 1e-4f) << "the step after the damage is the last one out";
    EXPECT_NEAR(furthest, 0.8f, 1e-4f);
    EXPECT_TRUE(engine::Vec3::Equal(spear->transform()->localPosition(), {0, 0, 0}));
    // Readiness is looked at one frame after the end, once the spear has had an update at rest.
    scene.StepFrames(1);
    EXPECT_TRUE(spear->IsAbleToUse());
    EXPECT_TRUE(recorder->Last<bool>(GameEvents::TOOL_ABLE_USE, false));
}

TEST_F(SpearScene, ACreatureThatLeavesBeforeStepFifteenIsNotHurt) {
    GameObject* leaving = Creature("Leaving", {-0.1f, 1, 1.2f});
    GameObject* staying = Creature("Staying", {0.1f, 1, 1.2f});
    scene.StepFrames(2);
    spear->Interact();
    // This stops four frames short of the damage, which leaves physics time to report that the
    // creature has left.
    scene.StepFrames(SpearController::kDealStep - 4);
    leaving->transform()->set_position({10, 1, 10});
    while (spear->isUsed) scene.StepFrames(1);
    EXPECT_EQ(Health(leaving), kStartHealth);
    // Without a second creature that is hurt, the test would also pass if the thrust dealt nothing
    // at all.
    EXPECT_LT(Health(staying), kStartHealth) << "the thrust did deal its damage";
}

TEST_F(SpearScene, EachThrustTakesBetweenTheLeastAndTheMostFromEachCreatureInReach) {
    // A fixed seed makes the 80 draws (40 thrusts, two creatures) the same in every run, so the
    // spread checks at the end cannot fail by chance.
    engine::Random::InitState(20240611);
    GameObject* creatures[] = {Creature("A", {-0.1f, 1, 1.2f}), Creature("B", {0.1f, 1, 1.2f})};
    scene.StepFrames(2);
    bool valuesDiffer = false;
    // Both start outside the range of 10 to 20 on the far side, so the first loss replaces them.
    float least = 100.0f, most = 0.0f;
    for (int thrust = 0; thrust < 40; ++thrust) {
        // Health is read anew before each thrust, since the losses add up over the loop.
        const float before[] = {Health(creatures[0]), Health(creatures[1])};
        ASSERT_EQ(Thrust(), SpearController::kSteps);
        float loss[2];
        for (int k = 0; k < 2; ++k) {
            loss[k] = before[k] - Health(creatures[k]);
            EXPECT_GE(loss[k], 10.0f) << thrust;
            EXPECT_LE(loss[k], 20.0f) << thrust;
            least = std::min(least, loss[k]);
            most = std::max(most, loss[k]);
        }
        // One thrust with two different losses is enough; a single draw shared by both creatures
        // would never give one.
        valuesDiffer |= loss[0] != loss[1];
    }
    EXPECT_TRUE(valuesDiffer) << "each creature gets its own draw";
    EXPECT_LT(least, 12.0f) << "the draws spread over the range";
    EXPECT_GT(most, 18.0f);
}

TEST_F(SpearScene, AThrustWithNobodyInReachDealsNothing) {
    // At full reach the volume ends at 2.6 m and this box begins at 3.45, so it is never touched.
    GameObject* far = Creature("Far", {0, 1, 3.5f});
    scene.StepFrames(2);
    EXPECT_EQ(Thrust(), SpearController::kSteps);
    EXPECT_EQ(Health(far), kStartHealth);
}

TEST_F(SpearScene, TheSpearCannotBePutAwayDuringAThrust) {
    GameObject* player = scene.Create("Player");
    auto* equipment = player->AddComponent<EquipmentController>();
    // The 3 given here is what Unequip hands back at the end. In between, -1 means it refused and
    // the spear is still held.
    ASSERT_EQ(equipment->Equip(spear, 3), 0);
    EXPECT_EQ(spear->Priority(), EPriority::Secondary);
    scene.StepFrames(1);
    spear->Interact();
    // Ten frames lie well inside the sixteen of a thrust.
    scene.StepFrames(10);
    EXPECT_FALSE(spear->isAbleToUnequip());
    EXPECT_EQ(equipment->Unequip(), -1);
    EXPECT_TRUE(equipment->IsEquiped());
    // Another full thrust's worth of frames, more than the rest of this one needs.
    scene.StepFrames(SpearController::kSteps);
    EXPECT_TRUE(spear->isAbleToUnequip());
    EXPECT_EQ(equipment->Unequip(), 3);
}

TEST(DamageDealer, SparesMissingTargetsAndThoseCarryingAnIgnoredKindOfComponent) {
    testing_support::SceneFixture scene;
    GameObject* dealerObject = scene.Create("Spear");
    auto* dealer = dealerObject->AddComponent<DamageDealer>();
    // Equal ends take chance out: each hit costs exactly 7.
    dealer->damageMin = dealer->damageMax = 7.0f;
    // The entries are examples of the kinds to spare; this one sits on an object of its own.
    GameObject* example = scene.Create("Example");
    // The null entry has to be passed over. The marker sits on another object than the target, so
    // the match is by kind of component and not by instance.
    dealer->IgnoreWithComponent = {nullptr, example->AddComponent<Marker>()};

    auto makeTarget = [&](const char* name, bool marked) {
        GameObject* go = scene.Create(name);
        go->AddComponent<AttributeController>()->SetAttributes({Attribute("Health", 100)});
        if (marked) go->AddComponent<Marker>();
        return go;
    };
    GameObject* marked = makeTarget("Player", true);
    GameObject* plain = makeTarget("Shark", false);
    engine::Ref<GameObject> gone(makeTarget("Gone", false));
    std::vector<engine::Ref<GameObject>> targets = {marked, plain, gone, plain};
    // The list was filled first, so its entry for this object turns empty while it still takes up
    // a place in the list.
    engine::DestroyImmediate(gone.get());

    dealer->Deal(targets);
    auto health = [](GameObject* go) { return go->GetComponent<AttributeController>()->GetAttribute("Health")->Value(); };
    EXPECT_EQ(health(marked), 100.0f);
    // 100 - 2 x 7 = 86.
    EXPECT_EQ(health(plain), 86.0f) << "listed twice, hurt twice";
    // The cast picks the overload for a single object; a null one is passed over.
    dealer->Deal(static_cast<GameObject*>(nullptr));

    // With no kinds to spare, the marked object is hurt like any other: 100 - 7 = 93.
    dealer->IgnoreWithComponent.clear();
    dealer->Deal(marked);
    EXPECT_EQ(health(marked), 93.0f);
}

}  // namespace
