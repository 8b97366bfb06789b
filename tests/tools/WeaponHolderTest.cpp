// The older weapon holder: it forwards the controls' actions to the weapon it holds while that
// weapon is able, the registry hands out and takes back its weapons, and the older axe and spike
// damage a build once per attack.
#include <memory>

#include <gtest/gtest.h>

#include "building/construction/Build.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "tests/support/SceneFixture.h"
#include "tools/weapons/Axe.h"
#include "tools/weapons/Hammer.h"
#include "tools/weapons/Spike.h"
#include "tools/weapons/WeaponContaineer.h"
#include "tools/weapons/WeaponController.h"

using engine::GameObject;

namespace {

// Counts what reaches it; `able` decides whether the holder lets anything through.
class CountingWeapon : public engine::Component, public IWeapon {
public:
    bool able = true;
    // Separate counters show which action arrived and not just that one did.
    int actions = 0, downs = 0, ups = 0, inits = 0;
    // Init and set_Multiple only keep their argument, so a test can check what the holder passed
    // in.
    engine::Transform* initParent = nullptr;
    engine::Image* multiple = nullptr;

    void Action() override { ++actions; }
    void ActionDown() override { ++downs; }
    void ActionUp() override { ++ups; }
    bool IsAble() const override { return able; }
    void Init(engine::Transform* parent) override {
        ++inits;
        initParent = parent;
    }
    void set_Multiple(engine::Image* image) override { multiple = image; }
    // IWeapon is no component itself, so this is the way from the interface to the object that
    // gets parented, shown and destroyed.
    GameObject* WeaponObject() const override { return gameObject(); }
};

struct Holder : ::testing::Test {
    testing_support::SceneFixture scene;
    WeaponController* holder = nullptr;
    engine::Image* charge = nullptr;

    void SetUp() override {
        holder = scene.Create("Holder")->AddComponent<WeaponController>();
        charge = scene.Create("Charge")->AddComponent<engine::Image>();
        // The image must be set before a weapon is taken, because SetWeapon passes it on to the
        // weapon and hides it.
        holder->_multiple = charge;
    }
    // One whole press in the order the controls send it; an able weapon counts exactly one of each
    // action.
    void PressAll() {
        holder->ActionDown();
        holder->Action();
        holder->ActionUp();
    }
};

TEST_F(Holder, ForwardsTheThreeActionsOnlyToAnAbleWeaponItHolds) {
    PressAll();   // nothing held: nothing happens
    // The Ref turns empty when the object is destroyed, which the check near the end relies on; a
    // raw pointer could not show it.
    engine::Ref<GameObject> object(scene.Create("Weapon"));
    auto* weapon = object->AddComponent<CountingWeapon>();
    holder->SetWeapon(weapon);
    EXPECT_EQ(object->transform()->parent(), holder->transform());
    EXPECT_EQ(weapon->inits, 1);
    EXPECT_EQ(weapon->initParent, holder->transform());
    EXPECT_EQ(weapon->multiple, charge);
    EXPECT_FALSE(charge->gameObject()->activeSelf()) << "the charge image hides when a weapon is taken";

    PressAll();
    EXPECT_EQ(weapon->downs, 1);
    EXPECT_EQ(weapon->actions, 1);
    EXPECT_EQ(weapon->ups, 1);

    weapon->able = false;
    PressAll();
    // Still the one of each from the first press, so the second press added nothing.
    EXPECT_EQ(weapon->downs + weapon->actions + weapon->ups, 3);

    // The weapon is made able again, so its silence after ClearWeapon comes from being cleared and
    // not from the able check. The image is shown again for the same reason: hiding it must be
    // visible.
    weapon->able = true;
    charge->gameObject()->SetActive(true);
    holder->ClearWeapon();
    EXPECT_FALSE(charge->gameObject()->activeSelf());
    PressAll();
    // The counters have to be read before the next frame. The object is gone after it, and
    // `weapon` would point at nothing valid.
    EXPECT_EQ(weapon->downs + weapon->actions + weapon->ups, 3) << "a cleared weapon gets nothing";
    scene.StepFrames(1);
    EXPECT_FALSE(object) << "clearing destroys the weapon's object";
    holder->ClearWeapon();   // nothing held: only hides the image
}

TEST_F(Holder, TheRegistryHidesItsWeaponsHandsThemOutByIdAndTakesThemBack) {
    GameObject* registryObject = scene.Create("Weapons");
    auto* registry = registryObject->AddComponent<WeaponContaineer>();
    GameObject* first = scene.Create("First", registryObject->transform());
    GameObject* second = scene.Create("Second", registryObject->transform());
    GameObject* plain = scene.Create("Plain", registryObject->transform());
    first->AddComponent<CountingWeapon>();
    second->AddComponent<Hammer>();
    // Id 4 is there twice to show which entry wins, and id 7 names an object without any IWeapon.
    // Id 9, asked for below, is in no entry.
    registry->_weapons = {{4, first}, {4, second}, {7, plain}};
    // The registry hides its weapons during this frame; until then they are active.
    scene.StepFrames(1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());

    EXPECT_EQ(registry->GetItem(4), first->GetComponent<IWeapon>()) << "the first entry with the id";
    EXPECT_EQ(registry->GetItem(7), nullptr) << "an object that is no weapon";
    EXPECT_EQ(registry->GetItem(9), nullptr);

    // The hammer is fetched from its object, because GetItem(4) would return the first entry
    // instead.
    IWeapon* hammer = second->GetComponent<IWeapon>();
    ASSERT_NE(hammer, nullptr);
    holder->SetWeapon(hammer);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->transform()->parent(), holder->transform());

    // Despite its name this destroys nothing: the weapon goes back under the registry and is
    // hidden, ready to be handed out again.
    registry->Destroy(second);
    EXPECT_EQ(second->transform()->parent(), registryObject->transform());
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(Holder, TheOlderHammerComesBackToItsRestingPoseWhenTakenInHand) {
    GameObject* object = scene.Create("Hammer");
    // The pose has to be set before the hammer is added. No frame runs before the object is moved
    // away, so the hammer must have noted its resting pose by then.
    object->transform()->set_localPosition({0.2f, -0.1f, 0.4f});
    object->transform()->set_localEulerAngles({0, 30, 0});
    auto* hammer = object->AddComponent<Hammer>();
    object->SetActive(false);
    // Moved off on purpose, so that coming back is visible. The pose is local, and after SetWeapon
    // it counts from the holder.
    object->transform()->set_localPosition({3, 3, 3});
    holder->SetWeapon(hammer);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(engine::Vec3::Equal(object->transform()->localPosition(), {0.2f, -0.1f, 0.4f}));
    EXPECT_NEAR(object->transform()->localEulerAngles().y, 30.0f, 1e-3f);
}

// A striking weapon with an animator that has the "Attack" flag, and a build in its reach.
template <class Weapon>
struct StrikeScene {
    testing_support::SceneFixture scene;
    Weapon* weapon = nullptr;
    engine::Animator* animator = nullptr;
    Build* build = nullptr;

    StrikeScene() {
        GameObject* go = scene.Create("Weapon");
        // The object stays inactive while it is put together, so the weapon wakes only when its
        // animator, with controller and flag, is in place.
        go->SetActive(false);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->set_isKinematic(true);
        body->set_useGravity(false);
        go->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
        animator = go->AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>("Weapon");
        controller->AddBool("Attack");
        animator->runtimeAnimatorController = controller;
        weapon = go->AddComponent<Weapon>();
        go->SetActive(true);
        GameObject* wall = scene.Create("Wall");
        // Half a metre ahead, with both boxes at their default size, the wall overlaps the weapon
        // from the start.
        wall->transform()->set_position({0, 0, 0.5f});
        wall->AddComponent<engine::BoxCollider>();
        build = wall->AddComponent<Build>();
        // These frames let physics report the contact. With the axe that already costs the build a
        // blow, before any test line runs.
        scene.StepFrames(3);
    }
};

TEST(OlderWeapons, AnAttackDamagesABuildInReachOnceAndTheAnimationsEndClosesIt) {
    StrikeScene<Axe> s;
    EXPECT_EQ(s.weapon->_damage, 25.0f);
    // The build starts at 100, and 100 - 25 = 75 was reached inside the StrikeScene constructor.
    EXPECT_EQ(s.build->CurrentHp(), 75.0f) << "the older axe starts ready to land a blow";
    s.weapon->ActionDown();
    EXPECT_TRUE(s.animator->GetBool("Attack"));
    s.scene.StepFrames(5);
    EXPECT_EQ(s.build->CurrentHp(), 50.0f) << "once per attack, however long it stays";
    // If this second press opened a new attack, the build would drop to 25 here.
    s.weapon->ActionDown();   // the attack is still running
    s.scene.StepFrames(5);
    EXPECT_EQ(s.build->CurrentHp(), 50.0f);
    // The method is called by name, the way an animation event calls it. Until it runs, the attack
    // stays open and further presses do nothing.
    s.weapon->gameObject()->SendMessage("ResetAttack");
    EXPECT_FALSE(s.animator->GetBool("Attack"));
    s.weapon->ActionDown();
    s.scene.StepFrames(5);
    EXPECT_EQ(s.build->CurrentHp(), 25.0f);
}

TEST(OlderWeapons, TheSpikeDamagesNothingBeforeItsFirstAttack) {
    StrikeScene<Spike> s;
    // The spike has touched the wall for three frames, so contact alone costs nothing.
    EXPECT_EQ(s.build->CurrentHp(), 100.0f);
    // The weapon has been inside the wall all along, so the blow must land on a standing contact
    // and not only on a new one: 100 - 25 = 75.
    s.weapon->ActionDown();
    s.scene.StepFrames(5);
    EXPECT_EQ(s.build->CurrentHp(), 75.0f);
}

}  // namespace
