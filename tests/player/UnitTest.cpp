// The player's survival loop under the stepped clock: the drain, damage feedback, death (once),
// the developer key, coins, and the loose hook's pick-up prompt.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "content/player/PlayerSurvival.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "player/AttributeNames.h"
#include "player/HockPickup.h"
#include "player/RespawnPanel.h"
#include "player/Unit.h"
#include "tests/support/SceneFixture.h"
#include "tests/equipment/TestTool.h"
#include "equipment/EquipmentController.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// The stepped clock runs 60 frames to the second, and the drain comes once a second, so `18 *
// kSecond` frames hold 18 drains.
constexpr int kSecond = 60;   // frames

// Stands in for the in-game menu: counts how often the respawn panel was asked for.
class PanelProbe : public Component, public IRespawnPanel {
public:
    int asked = 0;
    void OnRespawnPanel() override { ++asked; }
};

// Stands in for the movement controls that death switches off.
class ControlsProbe : public Component {};

// Hears every action-button request the Unit posts.
class ButtonProbe : public Component {
public:
    std::vector<std::string> posts;
    UpdateImageRequest last;
    void Awake() override {
        Subscribe(this, "MULTIBUTTON_SAFEADD", &ButtonProbe::Add);
        Subscribe(this, "MULTIBUTTON_SAFEREMOVE", &ButtonProbe::Remove);
    }
    void Add(Component* sender, const std::any& param) {
        // A request from another sender gets a different text, so comparing the list with {"add",
        // "add"} also checks who posted.
        posts.push_back(sender && dynamic_cast<Unit*>(sender) ? "add" : "add from someone else");
        // The pointer form of any_cast yields null for another payload type instead of throwing.
        // The request is copied so that the test can read it after the post has returned.
        if (auto* request = std::any_cast<UpdateImageRequest*>(&param))
            last = **request;
    }
    void Remove(Component*, const std::any&) { posts.push_back("remove"); }
};

// Tests follow one order: MakePlayer, then sounds, images or listeners, then a first frame that
// loads the start values and drains once. What is attached after that frame misses the loading.
struct PlayerFixture : ::testing::Test {
    SceneFixture scene;
    GameObject* player = nullptr;
    Unit* unit = nullptr;
    AttributeController* attributes = nullptr;

    // Developer mode is global, so it is switched off on both sides of a test; otherwise the arrow
    // key test could leak into the others.
    PlayerFixture() { Application::set_developerMode(false); }
    ~PlayerFixture() override { Application::set_developerMode(false); }

    // A player that starts with these values; its first frame has not run yet.
    void MakePlayer(float health = 100, float food = 100, float water = 100, int coins = 0) {
        player = scene.Create("Player");
        unit = content::AddPlayerSurvival(player);
        // A failed ASSERT returns from this helper only, and the calling test carries on.
        ASSERT_NE(unit, nullptr);
        attributes = unit->attributeController.get();
        // The start values go to the Unit, not to the controller, which keeps the designer's
        // values until the first frame copies these over.
        unit->startHealth = health;
        unit->startFoodSatiety = food;
        unit->startWaterSatiety = water;
        unit->startCoins = coins;
    }
    // Needs an attribute that exists, since the result is dereferenced unchecked. For a missing
    // one use the Unit's GetAttribute, which logs and returns 0.
    float Value(std::string_view name) const { return attributes->GetAttribute(name)->Value(); }
    AudioSource* Sound(const std::string& name, float seconds = 30.0f) {
        auto* source = scene.Create(name, player->transform())->AddComponent<AudioSource>();
        // A silent clip, by default 44100 * 30 = 1,323,000 samples. It outlasts the checks, so
        // when a sound stops, the Unit or the test stopped it and not the end of the clip.
        source->clip = AudioClip::Create(name, std::vector<float>(static_cast<size_t>(44100 * seconds), 0.0f));
        return source;
    }
};

}  // namespace

TEST_F(PlayerFixture, StartLoadsTheStartValuesAndDrainsAtOnce) {
    MakePlayer(80, 50, 40, 7);
    scene.StepFrames(1);
    EXPECT_FLOAT_EQ(Value(AttributeNames::Health), 80);
    // Loading and the first drain share one frame: 50 - 0.2 = 49.8 for food and 40 - 0.3 = 39.7
    // for water.
    EXPECT_FLOAT_EQ(Value(AttributeNames::FoodSatiety), 49.8f);
    EXPECT_FLOAT_EQ(Value(AttributeNames::WaterSatiety), 39.7f);
    EXPECT_FLOAT_EQ(Value(AttributeNames::Coins), 7);
    // These are the values as loaded, before the drain of the same frame.
    EXPECT_EQ(unit->loads, (std::array<float, 4>{80, 50, 40, 7}));
    EXPECT_TRUE(unit->foodEnough);
    EXPECT_TRUE(unit->waterEnough);
    // The drain writes its result back to the start fields too, so after the first frame they no
    // longer hold what MakePlayer set.
    EXPECT_FLOAT_EQ(unit->startFoodSatiety, 49.8f);
    EXPECT_FLOAT_EQ(unit->startWaterSatiety, 39.7f);
    // The next drain comes exactly a second later.
    scene.StepFrames(kSecond - 1);
    EXPECT_FLOAT_EQ(Value(AttributeNames::FoodSatiety), 49.8f);
    scene.StepFrames(1);
    // Two subtractions in float have added up a rounding error, hence the tolerance.
    EXPECT_NEAR(Value(AttributeNames::FoodSatiety), 49.6f, 1e-4);
    EXPECT_NEAR(Value(AttributeNames::WaterSatiety), 39.4f, 1e-4);
    EXPECT_FLOAT_EQ(Value(AttributeNames::Health), 80);
}

TEST_F(PlayerFixture, AnEmptyNeedCostsHealthInTheSameStep) {
    struct Case {
        float food, water;
        float healthAfterFirstStep;
    };
    // A need that reaches zero costs health in that very step, and the costs add up: with both
    // empty, 100 - 2.5 - 2.5 = 95. The last row is the control, where neither need runs out.
    const Case cases[] = {
        {0.1f, 50, 97.5f},   // food empties in the first step: 2.5 per cent of the maximum
        {50, 0.2f, 97.5f},
        {0.1f, 0.2f, 95.0f},
        {50, 50, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.food) + " food, " + std::to_string(c.water) + " water");
        // Never used by name, but constructing it gives the next case a clean world; the player
        // itself is still made through the fixture's own scene.
        SceneFixture fresh;
        MakePlayer(100, c.food, c.water);
        scene.StepFrames(1);
        EXPECT_FLOAT_EQ(Value(AttributeNames::Health), c.healthAfterFirstStep);
        // The limits are the amounts of one drain. Food of 0.1 can't cover 0.2, so it ends at zero
        // and the flag drops, while 50 leaves plenty; water is measured against 0.3 in the same
        // way.
        EXPECT_EQ(unit->foodEnough, c.food > 0.2f);
        EXPECT_EQ(unit->waterEnough, c.water > 0.3f);
        EXPECT_GE(Value(AttributeNames::FoodSatiety), 0.0f);   // the needs stop at zero
    }
}

TEST_F(PlayerFixture, WithBothNeedsEmptyThePlayerDiesOnceAfterTwentySeconds) {
    MakePlayer(100, 0, 0);
    auto* panel = scene.Create("InGameMenu")->AddComponent<PanelProbe>();
    auto* controls = player->AddComponent<ControlsProbe>();
    auto* controller = player->AddComponent<CharacterController>();
    auto* body = player->AddComponent<Rigidbody>();
    // Kinematic at first, so that the check after death sees a real change when the body is
    // released to physics.
    body->set_isKinematic(true);
    unit->firstPersonController = controls;
    LogCapture log;

    // Both needs are empty, so a drain costs 5 health. The first one falls in the first frame: 95
    // now, 95 - 18 * 5 = 5 after 18 seconds, and 0 with the twentieth drain a second later.
    scene.StepFrames(1);
    EXPECT_FLOAT_EQ(Value(AttributeNames::Health), 95);
    scene.StepFrames(18 * kSecond);
    EXPECT_FLOAT_EQ(Value(AttributeNames::Health), 5);
    EXPECT_FALSE(unit->isDead());
    scene.StepFrames(kSecond);
    EXPECT_FLOAT_EQ(Value(AttributeNames::Health), 0);
    EXPECT_TRUE(unit->isDead());
    EXPECT_EQ(log.Count("Потрачено!"), 1u);
    EXPECT_EQ(panel->asked, 1);
    EXPECT_TRUE(log.Contains("asking for the respawn panel"));
    EXPECT_FALSE(controls->enabled());
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(body->isKinematic());

    // Dead: the drain has stopped and later notices of zero health repeat nothing.
    int notices = 0;
    // Subscribed to all attributes and only after death, so a single further drain of any of them
    // would be counted.
    OnAttributeChange counter(nullptr, "count", [&](const std::string&, float) { ++notices; });
    attributes->SubscribeAll(counter, false);
    scene.StepFrames(10 * kSecond);
    EXPECT_EQ(notices, 0);
    // Both calls leave health at 0 and still send a notice, which makes the 2 below. The unchanged
    // log and panel counts therefore mean that zero health was announced again and ignored.
    unit->Damage(AttributeNames::Health, 10);
    attributes->SetValue(AttributeNames::Health, 0);
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(log.Count("Потрачено!"), 1u);
    EXPECT_EQ(panel->asked, 1);
}

TEST_F(PlayerFixture, ADeathWithoutARespawnPanelIsStillCompleteAndLogged) {
    MakePlayer(100, 50, 50);
    scene.StepFrames(1);
    LogCapture log;
    // More damage than there is health. Death is complete when the call returns, with no frame in
    // between.
    unit->Damage(AttributeNames::Health, 150);
    EXPECT_TRUE(unit->isDead());
    EXPECT_EQ(log.Count("Потрачено!"), 1u);
    EXPECT_TRUE(log.Contains("No respawn panel"));
}

TEST_F(PlayerFixture, ADeathNoticeStillReachesTheListenersAfterTheUnit) {
    LogCapture log;
    MakePlayer(10, 50, 50);
    scene.StepFrames(1);
    std::vector<float> heard;
    // Subscribed after the first frame and so behind the Unit in the list. If dying cut the round
    // of notices short, this listener would hear nothing.
    attributes->Subscribe(AttributeNames::Health,
                          OnAttributeChange(nullptr, "hud", [&](const std::string&, float v) { heard.push_back(v); }), false);
    unit->Damage(AttributeNames::Health, 20);
    EXPECT_TRUE(unit->isDead());
    // 10 - 20 stops at 0, and the listener gets that value exactly once.
    EXPECT_EQ(heard, (std::vector<float>{0.0f}));
}

TEST_F(PlayerFixture, TheDownArrowTakesTwentyHealthOnlyInDeveloperMode) {
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "--dev" : "normal play");
        SceneFixture fresh;
        // Set before the player is made, so the mode is already in force in the Unit's first
        // frame.
        Application::set_developerMode(developer);
        MakePlayer();
        scene.StepFrames(1);
        InputFeed::KeyDown(KeyCode::DownArrow);
        scene.StepFrames(1);
        // The key is released and one more frame run, to show that a press costs 20 once: 100 - 20
        // = 80. It also keeps the key from being held into the next case.
        InputFeed::KeyUp(KeyCode::DownArrow);
        scene.StepFrames(1);
        EXPECT_FLOAT_EQ(Value(AttributeNames::Health), developer ? 80.0f : 100.0f);
    }
}

TEST_F(PlayerFixture, CoinsAreSpentOnlyWhenTheySuffice) {
    MakePlayer(100, 100, 100, 5);
    scene.StepFrames(1);
    // 5 - 10 would be negative, so the change is refused as a whole and the balance stays at 5.
    // Spending exactly what is there, as in the next call, is allowed and leaves 0.
    EXPECT_FALSE(unit->ModifyCoins(-10));
    EXPECT_FLOAT_EQ(unit->GetAttribute(AttributeNames::Coins), 5);
    EXPECT_TRUE(unit->ModifyCoins(-5));
    EXPECT_FLOAT_EQ(unit->GetAttribute(AttributeNames::Coins), 0);
    EXPECT_TRUE(unit->ModifyCoins(12));
    // Food stands at 99.8 after the first drain, and healing by 500 stops at the maximum of 100.
    // It costs no coins, as the 12 below shows.
    EXPECT_TRUE(unit->Heal(AttributeNames::FoodSatiety, 500));
    EXPECT_FLOAT_EQ(unit->GetAttribute(AttributeNames::FoodSatiety), 100);
    EXPECT_FLOAT_EQ(unit->GetAttribute(AttributeNames::Coins), 12);
    LogCapture log;
    // Asking for an attribute the player lacks gives 0 and a log line, so a caller can't tell it
    // from an empty one by the number alone.
    EXPECT_FLOAT_EQ(unit->GetAttribute(AttributeNames::AirSupply), 0);
    EXPECT_TRUE(log.Contains("carries no attribute 'AirSupply'"));
}

TEST_F(PlayerFixture, StartValuesReachOtherListenersButNotTheUnit) {
    MakePlayer(30, 100, 100);
    std::vector<float> heard;
    // Subscribed before the first frame, and so before the Unit, to catch the notice that loading
    // the start value sends.
    attributes->Subscribe(AttributeNames::Health,
                          OnAttributeChange(nullptr, "early", [&](const std::string&, float v) { heard.push_back(v); }),
                          false);
    scene.StepFrames(1);
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.front(), 30);
    // The Unit's first health notice is the drain's, and the drop from 0 to 30 was never a "hurt".
    EXPECT_FALSE(unit->isVisialize);
    // The Unit takes the loaded 30 as the health to compare with next, although it wasn't
    // listening when that value was set.
    EXPECT_FLOAT_EQ(unit->beforeHealth, 30);
}

TEST_F(PlayerFixture, HurtAndLowHealthAreHeardAndTheTintFlashes) {
    // 25 lies just above the low-health limit of 20, so the first frame has to stay silent, and a
    // hit of 7 crosses the limit.
    MakePlayer(25, 100, 100);
    unit->hurt = Sound("hurt");
    unit->lowHp = Sound("lowHp");
    auto* tint = scene.Create("Tint")->AddComponent<Image>();
    // Starts fully transparent. Only the alpha should move during the flash, which is why the red
    // is checked at the end.
    tint->color = {1, 0, 0, 0};
    unit->hurtNotifier = tint;
    scene.StepFrames(1);
    EXPECT_FALSE(unit->hurt->isPlaying());
    EXPECT_FALSE(unit->lowHp->isPlaying());

    unit->Damage(AttributeNames::Health, 7);   // 25 -> 18
    EXPECT_TRUE(unit->hurt->isPlaying());
    EXPECT_TRUE(unit->lowHp->isPlaying());
    EXPECT_TRUE(unit->isVisialize);
    // One step of a tenth per frame: up to half, then down to nothing, the colour kept.
    std::vector<float> alphas{tint->color.a};
    for (int frame = 0; frame < 11; ++frame) {
        scene.StepFrames(1);
        alphas.push_back(tint->color.a);
    }
    const std::vector<float> expected{0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0, 0};
    ASSERT_EQ(alphas.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(alphas[i], expected[i]) << "frame " << i;
    EXPECT_FALSE(unit->isVisialize);
    EXPECT_EQ(tint->color.r, 1.0f);

    // Under 20 each notice (one a second from the drain) toggles the low-health sound.
    scene.StepFrames(kSecond - 12);
    EXPECT_TRUE(unit->lowHp->isPlaying());
    scene.StepFrames(1);
    EXPECT_FALSE(unit->lowHp->isPlaying());
    scene.StepFrames(kSecond);
    EXPECT_TRUE(unit->lowHp->isPlaying());
    // 18 + 10 = 28 is above the limit, so this notice stops the sound instead of toggling it.
    unit->Heal(AttributeNames::Health, 10);
    EXPECT_FALSE(unit->lowHp->isPlaying());
}

TEST_F(PlayerFixture, ADamageDuringAFlashStartsNoSecondFlash) {
    MakePlayer(100, 100, 100);
    unit->hurt = Sound("hurt");
    scene.StepFrames(1);
    unit->Damage(AttributeNames::Health, 10);
    scene.StepFrames(3);
    // Stopped by hand, since otherwise the first hit's sound would still be playing and hide
    // whether the second hit started one.
    unit->hurt->Stop();
    unit->Damage(AttributeNames::Health, 10);
    EXPECT_FALSE(unit->hurt->isPlaying());
    // The hit made no sound, but the health remembered for comparison still follows it from 90 to
    // 80.
    EXPECT_FLOAT_EQ(unit->beforeHealth, 80);
    // 3 + 8 = 11 frames since the first hit, enough for one flash of ten steps. A flash restarted
    // at the second hit would still be running.
    scene.StepFrames(8);
    EXPECT_FALSE(unit->isVisialize);   // the first flash ended on time: no second one ran
    unit->Damage(AttributeNames::Health, 10);
    EXPECT_TRUE(unit->hurt->isPlaying());
    EXPECT_TRUE(unit->isVisialize);
}

TEST_F(PlayerFixture, TheHungerSoundPlaysAtTheFirstAndEveryTenthLowFoodNotice) {
    MakePlayer(100, 19.9f, 100);
    unit->hungry = Sound("hungry");
    std::vector<int> playedInSecond;
    // 1500 frames hold 25 drains, at frames 1, 61, 121 and so on. The eleventh comes at index 600,
    // and 600 / 60 + 1 puts it in second 11.
    for (int frame = 0; frame < 25 * kSecond; ++frame) {
        scene.StepFrames(1);
        if (unit->hungry->isPlaying()) {
            playedInSecond.push_back(frame / kSecond + 1);
            // Stopping the sound once it is noted makes each entry a new start and not the same
            // clip still playing.
            unit->hungry->Stop();
        }
    }
    EXPECT_EQ(playedInSecond, (std::vector<int>{1, 11, 21}));
    // One count for each of the 25 drains, but the total is ten higher than their number, so the
    // counter doesn't start from zero.
    EXPECT_EQ(unit->foodChange, 35);
}

TEST_F(PlayerFixture, ThePickUpPromptNeedsAHookLessThanFiveMetresAway) {
    struct Case {
        const char* what;
        bool hook;             // a loose hook in front (else a plain block, or nothing)
        bool anything;
        float distance;        // to the front face
        std::vector<std::string> posts;   // in the first two frames
    };
    // The limit is strict: 4.9 prompts and 5.0 doesn't. An object in view that doesn't qualify
    // causes no post at all, while an empty view posts a removal in each frame.
    const Case cases[] = {
        {"hook at 4.9 m", true, true, 4.9f, {"add", "add"}},
        {"hook at 5 m", true, true, 5.0f, {}},
        {"a plain block", false, true, 2.0f, {}},
        {"the sky", false, false, 0.0f, {"remove", "remove"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture fresh;
        MakePlayer();
        auto* probe = scene.Create("Button")->AddComponent<ButtonProbe>();
        GameObject* eye = scene.Create("Main Camera");
        eye->set_tag("MainCamera");
        eye->AddComponent<Camera>();
        GameObject* thing = nullptr;
        if (c.anything) {
            thing = scene.Create("Thing");
            // The distance is meant to the front face. The default box is one metre deep, so its
            // centre goes half a metre further: 4.9 becomes z = 5.4.
            thing->transform()->set_position({0, 0, c.distance + 0.5f});
            thing->AddComponent<BoxCollider>();
            if (c.hook)
                thing->AddComponent<HockPickup>()->pickupImage = "hook_pickup";
        }
        // Two frames, because the request is repeated in each frame while the hook is in view.
        scene.StepFrames(2);
        EXPECT_EQ(probe->posts, c.posts);
        if (c.hook && c.distance < 5) {
            EXPECT_TRUE(unit->imageAdded);
            EXPECT_EQ(probe->last.image, "hook_pickup");
            EXPECT_EQ(probe->last.priority, EPriority::Primary);
            // The request carries the hook's object, which is what a press on the prompt later
            // takes away.
            EXPECT_EQ(probe->last.additions.get(), thing);
            EXPECT_TRUE(probe->last.isAbleToUse);
            // Looking away removes the prompt once.
            eye->transform()->set_eulerAngles({-90, 0, 0});
            // Cleared first, so that the list holds only what follows from turning the view by 90
            // degrees, off the z axis and into empty space.
            probe->posts.clear();
            scene.StepFrames(2);
            EXPECT_EQ(probe->posts, (std::vector<std::string>{"remove", "remove"}));
            EXPECT_FALSE(unit->imageAdded);
        }
    }
}

TEST_F(PlayerFixture, APressOnItsOwnPromptTakesTheHook) {
    MakePlayer();
    scene.StepFrames(1);
    GameObject* hook = scene.Create("Hook");
    Ref<GameObject> hookRef(hook);
    UpdateImageRequest foreign("other", EPriority::Primary, hook);
    // This request differs from the Unit's own in image and sender, and names the same hook. Were
    // the sender not checked, the hook would be gone after the next frame.
    foreign.SetSender(scene.Create("Someone")->AddComponent<ControlsProbe>());
    Post(nullptr, "MULTIBUTTON_CLICK", &foreign);
    scene.StepFrames(1);
    EXPECT_TRUE(hookRef) << "someone else's request is not the Unit's business";

    std::vector<int> passed;
    // A static hook that captures a local vector, so it has to be set back to null before the test
    // ends.
    Unit::passTaskCheck = [&](int task) { passed.push_back(task); };
    Post(nullptr, "MULTIBUTTON_CLICK", &foreign);
    EXPECT_TRUE(passed.empty());
    UpdateImageRequest own("hook_pickup", EPriority::Primary, hook);
    own.SetSender(unit);
    Post(nullptr, "MULTIBUTTON_CLICK", own);   // a request by value is read as well
    Unit::passTaskCheck = nullptr;
    EXPECT_EQ(passed, (std::vector<int>{0}));
    // Destruction takes effect as the frame ends, so the handle is tested only after this step.
    scene.StepFrames(1);
    EXPECT_FALSE(hookRef);
}

TEST_F(PlayerFixture, EquipmentCallsAreForwardedToTheEquipmentController) {
    MakePlayer();
    EXPECT_EQ(unit->Equip(nullptr, 0), -1);      // no controller yet: nothing happens
    EXPECT_EQ(unit->Unequip(), -1);
    unit->ForceUnequip();

    GameObject* hand = scene.Create("Hand", player->transform());
    auto* equipment = hand->AddComponent<EquipmentController>();
    // The test links the controller by hand; up to here the Unit had none and answered with -1.
    unit->equipmentController = equipment;
    auto* tool = scene.Create("Tool")->AddComponent<TestTool>();
    scene.StepFrames(1);
    unit->Equip(tool, 3);
    EXPECT_TRUE(tool->isEquiped());
    // The slot number has to arrive unchanged along with the tool.
    EXPECT_EQ(equipment->slotId, 3);
    unit->ForceUnequip();
    EXPECT_FALSE(tool->isEquiped());
}
