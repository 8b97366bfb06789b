// The small pieces around the player: creatures' deaths, the safe zone, the spawn point, and the
// content function that equips a player object.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "content/player/PlayerSurvival.h"
#include "engine/core/Prefab.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "player/AttributeNames.h"
#include "player/HealthController.h"
#include "player/PlayerSpawn.h"
#include "player/SafeZoneNotifier.h"
#include "player/Unit.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// Only the name, the starting value and isMax are filled in. The name has to stay "Health", since
// the test below subscribes to and changes the attribute by that literal.
MYAttribute Health(float value) {
    MYAttribute a;
    a.attributeName = "Health";
    a.value = value;
    a.isMax = true;
    return a;
}

// Counts announcements whoever sends them and whatever they carry. It subscribes in Awake, so it
// has to be in the scene before the visitor reaches the zone.
class SafeZoneProbe : public Component {
public:
    int heard = 0;
    void Awake() override { Subscribe(this, "PLAYER_ONSAFEZONE", &SafeZoneProbe::Hear); }
    void Hear(Component*, const std::any&) { ++heard; }
};

}  // namespace

TEST(HealthController, ACreatureDiesAtZeroAfterTheListenersBeforeIt) {
    SceneFixture scene;
    GameObject* shark = scene.Create("Shark");
    auto* attributes = shark->AddComponent<AttributeController>();
    attributes->SetAttributes({Health(50)});
    std::vector<std::string> heard;
    // With false as the last argument the listener isn't told the current value on subscribing:
    // the first entry below is "ai 30", not "ai 50".
    attributes->Subscribe("Health", OnAttributeChange(nullptr, "ai", [&](const std::string&, float v) {
                              // The cast to int keeps the text short; std::to_string on the float
                              // itself would give "30.000000".
                              heard.push_back("ai " + std::to_string(static_cast<int>(v)));
                          }), false);
    // Added after the "ai" listener on purpose. The test is about a death that comes later in the
    // same round of notices, so swapping the two would no longer check that order.
    shark->AddComponent<HealthController>();
    scene.StepFrames(1);   // the controller subscribes before its first frame, after the AI
    // The handle turns false once the object is destroyed, while the raw shark pointer would
    // dangle and couldn't be tested.
    Ref<GameObject> handle(shark);
    LogCapture log;

    // 50 - 20 leaves 30, and a whole frame passes to show that damage above zero neither logs a
    // death nor destroys anything.
    attributes->AffectAttribute("Health", -20);
    scene.StepFrames(1);
    EXPECT_TRUE(handle);
    EXPECT_FALSE(log.Contains("die!"));

    // 30 - 40 would be -10, but the listener hears 0, so the value stops at zero. The death is
    // logged inside this call, before another frame runs.
    attributes->AffectAttribute("Health", -40);
    EXPECT_EQ(log.Count("Shark (HealthController) die!"), 1u);
    EXPECT_EQ(heard, (std::vector<std::string>{"ai 30", "ai 0"}));
    EXPECT_TRUE(handle) << "destroyed at the end of the frame";
    // It stopped listening: further notices before the object goes repeat nothing.
    attributes->AffectAttribute("Health", 0);
    EXPECT_EQ(log.Count("die!"), 1u);
    scene.StepFrames(1);
    EXPECT_FALSE(handle);
}

TEST(HealthController, WithoutHealthItOnlySaysSo) {
    SceneFixture scene;
    GameObject* rock = scene.Create("Rock");
    rock->AddComponent<HealthController>();
    // Capturing starts before the first frame because that is when the controller looks for the
    // attribute and reports it missing.
    LogCapture log;
    scene.StepFrames(1);
    EXPECT_TRUE(log.Contains("Rock (HealthController) finds no \"Health\""));
}

TEST(SafeZoneNotifier, OnlyThePlayerEnteringTheZoneIsAnnounced) {
    for (bool player : {true, false}) {
        SCOPED_TRACE(player ? "the player" : "a crate");
        SceneFixture scene;
        auto* probe = scene.Create("Creature")->AddComponent<SafeZoneProbe>();
        GameObject* zone = scene.Create("SafeZone");
        zone->AddComponent<BoxCollider>()->set_isTrigger(true);
        // Centred on the origin, a size of 4 reaches 2 metres each way. The visitor's start at z =
        // 10 is therefore well outside, and the later move to the origin is well inside.
        zone->GetComponent<BoxCollider>()->set_size({4, 4, 4});
        zone->AddComponent<SafeZoneNotifier>();
        GameObject* visitor = scene.Create(player ? "Player" : "Crate");
        visitor->transform()->set_position({0, 0, 10});
        if (player) {
            visitor->AddComponent<CharacterController>();
            visitor->AddComponent<Unit>();
        } else {
            visitor->AddComponent<BoxCollider>();
            // A kinematic body isn't pulled down by gravity, so the crate stays where the test
            // puts it and really does enter the zone.
            visitor->AddComponent<Rigidbody>()->set_isKinematic(true);
        }
        LogCapture log;   // the bare Unit says it has no attributes
        // Frames spent outside come first, so an announcement made merely because the objects
        // exist would show up as a count above 0.
        scene.StepFrames(5);
        EXPECT_EQ(probe->heard, 0);
        visitor->transform()->set_position({0, 0, 0});
        // The visitor stays inside for several frames, and the count of 1 shows that entering is
        // announced, not being there.
        scene.StepFrames(5);
        EXPECT_EQ(probe->heard, player ? 1 : 0);
    }
}

TEST(PlayerSpawn, PutsThePlayerOneMetreUpAtTheOrigin) {
    SceneFixture scene;
    LogCapture log;
    GameObject* player = scene.Create("Player");
    // A start away from the origin makes sure the final (0, 1, 0) comes from the spawn and isn't
    // simply where the player already stood.
    player->transform()->set_position({5, 5, 5});
    Unit* unit = content::AddPlayerSurvival(player);
    ASSERT_NE(unit, nullptr);
    auto* spawn = scene.Create("Spawn")->AddComponent<PlayerSpawn>();
    // Checked before a frame has run: the spawn already holds the Unit once it is added, so the
    // player has to be created first.
    EXPECT_EQ(spawn->Player.get(), unit);
    scene.StepFrames(1);
    EXPECT_EQ(player->transform()->localPosition(), Vector3(0, 1, 0));

    // Without a player it does nothing.
    SceneFixture empty;
    // The spawn is made through the first fixture, yet the check below holds only if constructing
    // `empty` has cleared the earlier player. Don't drop that declaration as unused.
    auto* lonely = scene.Create("Spawn")->AddComponent<PlayerSpawn>();
    scene.StepFrames(1);
    EXPECT_FALSE(lonely->Player);
}

TEST(PlayerSurvival, ContentEquipsAPlayerWithTheDesignersAttributesAndAUnit) {
    SceneFixture scene;
    EXPECT_EQ(content::AddPlayerSurvival(nullptr), nullptr);
    GameObject* player = scene.Create("Player");
    Unit* unit = content::AddPlayerSurvival(player);
    ASSERT_NE(unit, nullptr);
    auto* attributes = player->GetComponent<AttributeController>();
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(unit->attributeController.get(), attributes);
    // An exact count, so together with the four names below it rules out extras and duplicates.
    ASSERT_EQ(attributes->attributes.size(), 4u);
    for (std::string_view name : {AttributeNames::Health, AttributeNames::FoodSatiety, AttributeNames::WaterSatiety,
                                  AttributeNames::Coins})
        EXPECT_TRUE(attributes->Contains(name)) << name;
    EXPECT_FALSE(attributes->Contains(AttributeNames::AirSupply));
    // Designer values arrive prepared: full needs, no coins, nobody listening yet.
    EXPECT_EQ(attributes->GetAttribute(AttributeNames::Health)->Value(), 100.0f);
    EXPECT_EQ(attributes->GetAttribute(AttributeNames::Coins)->Value(), 0.0f);
    EXPECT_TRUE(attributes->GetAttribute(AttributeNames::Health)->listners.empty());
    scene.StepFrames(1);
    // The Unit starts listening in its first frame and not when it is added. Start values can thus
    // be changed between the two.
    EXPECT_EQ(attributes->GetAttribute(AttributeNames::Health)->listners.size(), 1u);
}

TEST(PlayerSurvival, APlayerTemplateMadeWithItGivesEachCopyItsOwnLoop) {
    SceneFixture scene;
    Prefabs::Register("SurvivalTestPlayer", [] {
        GameObject* root = GameObject::Create("SurvivalTestPlayer");
        // Set on the template's Unit, so the food value checked at the end shows that a copy
        // starts from it.
        content::AddPlayerSurvival(root)->startFoodSatiety = 50;
        return root;
    });
    GameObject* first = Instantiate("SurvivalTestPlayer");
    GameObject* second = Instantiate("SurvivalTestPlayer");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Unit* a = first->GetComponent<Unit>();
    Unit* b = second->GetComponent<Unit>();
    // Each copy's Unit must point at the controller on its own object. If both pointed at one
    // controller, damage to the first player would also hurt the second.
    EXPECT_EQ(a->attributeController.get(), first->GetComponent<AttributeController>());
    EXPECT_EQ(b->attributeController.get(), second->GetComponent<AttributeController>());
    scene.StepFrames(1);
    a->Damage(AttributeNames::Health, 30);
    EXPECT_FLOAT_EQ(a->GetAttribute(AttributeNames::Health), 70);
    EXPECT_FLOAT_EQ(b->GetAttribute(AttributeNames::Health), 100);
    // 50 from the template less the first frame's drain of 0.2.
    EXPECT_FLOAT_EQ(b->GetAttribute(AttributeNames::FoodSatiety), 49.8f);
    // The registration isn't tied to the scene fixture, so it is removed by hand to keep it out of
    // later tests.
    Prefabs::Clear();
}
