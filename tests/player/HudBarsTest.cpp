// The HUD bars: round, straight and text bars show attribute values, the bar controller wires
// them to the watched attributes, and the older bar panel shows values handed to it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/log/Log.h"
#include "engine/ui/Ui.h"
#include "player/AttributeController.h"
#include "player/AttributeNames.h"
#include "player/hud/BarsController.h"
#include "player/hud/CircleBar.h"
#include "player/hud/LineBar.h"
#include "player/hud/MYBarsController.h"
#include "player/hud/TextBar.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// The name is copied into the attribute, so the view passed in need not outlive the call.
MYAttribute Attribute(std::string_view name, float value, bool isMax) {
    MYAttribute a;
    a.attributeName = std::string(name);
    a.value = value;
    a.isMax = isMax;
    return a;
}

// Air supply and water satiety are left out on purpose: a bar watching one of them has nothing to
// subscribe to.
AttributeController* MakePlayer(SceneFixture& scene) {
    auto* attributes = scene.Create("Player")->AddComponent<AttributeController>();
    attributes->SetAttributes({Attribute(AttributeNames::Health, 100, true), Attribute(AttributeNames::FoodSatiety, 100, true),
                               Attribute(AttributeNames::Coins, 0, false)});
    return attributes;
}

// Only sets the bar up. Nothing is subscribed until a MYBarsController gathers it, so the image
// keeps its starting fill, which is full.
CircleBar* AddCircle(SceneFixture& scene, Transform* parent, const std::string& name, std::string_view watch) {
    GameObject* go = scene.Create(name, parent);
    auto* bar = go->AddComponent<CircleBar>();
    bar->attributeWatch = std::string(watch);
    bar->image = go->AddComponent<Image>();
    bar->image->type = ImageType::Filled;
    return bar;
}

// The dash is a mark no number formats to, so a test can tell that nothing has been written yet. A
// null parent puts the text at the top of the scene.
TextBar* AddText(SceneFixture& scene, Transform* parent, const std::string& name, std::string_view watch, std::string masc) {
    GameObject* go = scene.Create(name, parent);
    auto* bar = go->AddComponent<TextBar>();
    bar->attributeWatch = std::string(watch);
    bar->text = go->AddComponent<Text>();
    bar->text->text = "-";
    bar->textMasc = std::move(masc);
    return bar;
}

// A HUD root with a health circle, a food circle and a coin text below it.
struct Hud {
    // These pointers own nothing; the objects belong to the scene. After an object is destroyed
    // and a frame has passed, its pointer here must not be used again.
    MYBarsController* controller;
    CircleBar* health;
    CircleBar* food;
    TextBar* coins;
};

// The circles sit two levels below the root and the coin text one, so gathering has to search the
// whole tree. The controller gets its settings after it is added and reads them in the first
// stepped frame, so callers may still change them until then.
Hud MakeHud(SceneFixture& scene, AttributeController* watched) {
    GameObject* root = scene.Create("Hud");
    GameObject* row = scene.Create("Row", root->transform());
    Hud hud{};
    hud.health = AddCircle(scene, row->transform(), "HealthBar", AttributeNames::Health);
    hud.food = AddCircle(scene, row->transform(), "FoodBar", AttributeNames::FoodSatiety);
    hud.coins = AddText(scene, root->transform(), "CoinText", AttributeNames::Coins, "x{1}");
    hud.controller = root->AddComponent<MYBarsController>();
    hud.controller->controllerToWatch = watched;
    return hud;
}

}  // namespace

TEST(HudBars, EachBarKindShowsAValueAsAShareOfItsScaleLimitedToFull) {
    SceneFixture scene;
    GameObject* go = scene.Create("Bars");
    auto* circle = AddCircle(scene, go->transform(), "Circle", AttributeNames::Health);
    GameObject* lineObject = scene.Create("Line", go->transform());
    auto* line = lineObject->AddComponent<LineBar>();
    line->scrollbar = lineObject->AddComponent<Scrollbar>();

    struct Case {
        float value, maxValue, share;
    };
    // 50 of 200 gives 0.25, while 150 of 100 stops at 1. A zero or negative scale must give an
    // empty bar rather than an infinite or negative share. NaN has its own row because it compares
    // false with both limits and would slip through a plain clamp.
    const Case cases[] = {
        {57.9f, 100, 0.579f}, {100, 100, 1}, {0, 100, 0}, {-0.5f, 100, 0}, {150, 100, 1},
        {50, 200, 0.25f},     {50, 0, 0},    {50, -10, 0}, {std::numeric_limits<float>::quiet_NaN(), 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value) + " of " + std::to_string(c.maxValue));
        // The scale is set before the handler runs, since the share is worked out when a value
        // arrives.
        circle->maxValue = line->maxValue = c.maxValue;
        circle->Handler("Health", c.value);
        line->Handler("Health", c.value);
        EXPECT_NEAR(circle->image->fillAmount(), c.share, 1e-6f);
        EXPECT_NEAR(line->scrollbar->size(), c.share, 1e-6f);
    }
}

TEST(HudBars, ATextBarPutsTheValueTruncatedTowardsZeroInEveryPlaceOfItsPattern) {
    struct Case {
        const char* masc;
        float value;
        const char* text;
    };
    // Truncation differs from rounding down below zero: -3.7 gives -3, not -4, and -0.5 gives 0
    // without a minus sign. Only a complete {1} is replaced, so "{2} {1" passes unchanged. Values
    // beyond the 64-bit range stop at its ends, and NaN becomes 0; converting such floats directly
    // to an integer is undefined in C++.
    const Case cases[] = {
        {"{1}", 57.9f, "57"},
        {"{1}", -0.5f, "0"},
        {"{1}", -3.7f, "-3"},
        {"HP {1} / {1}", 42.0f, "HP 42 / 42"},
        {"{1}{1}", 7.99f, "77"},
        {"coins", 12.0f, "coins"},
        {"{2} {1", 5.0f, "{2} {1"},
        {"{1}", 1e30f, "9223372036854775807"},
        {"{1}", -1e30f, "-9223372036854775808"},
        {"{1}", std::numeric_limits<float>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextBar::Format(c.masc, c.value), c.text) << c.masc << " with " << c.value;

    SceneFixture scene;
    TextBar* bar = AddText(scene, nullptr, "Text", AttributeNames::Coins, "{1} shells");
    // The same formatting reached through the handler: 57.9 is cut to 57 and the words around the
    // pattern stay.
    bar->Handler("Coins", 57.9f);
    EXPECT_EQ(bar->text->text, "57 shells");
}

TEST(HudBars, BarsShowNothingNewUntilTheirAttributeChangesThenFollowIt) {
    SceneFixture scene;
    AttributeController* player = MakePlayer(scene);
    Hud hud = MakeHud(scene, player);
    // Health is at 100, so a notice on subscribing would move the fill to 1; 0.3 shows that none
    // came.
    hud.health->image->set_fillAmount(0.3f);
    scene.StepFrames(1);

    EXPECT_EQ(hud.controller->bars.size(), 3u);
    EXPECT_FLOAT_EQ(hud.health->image->fillAmount(), 0.3f);   // no notice on subscribing
    EXPECT_EQ(hud.coins->text->text, "-");

    // 100 less 42.1 leaves 57.9, a share of 0.579. The coins go from 0 to 12.9 and are shown as
    // 12. Both show without a further frame, so the notice reaches the bars during the call.
    player->AffectAttribute("Health", -42.1f);
    player->AffectAttribute("Coins", 12.9f);
    EXPECT_NEAR(hud.health->image->fillAmount(), 0.579f, 1e-5f);
    EXPECT_FLOAT_EQ(hud.food->image->fillAmount(), 1.0f);      // its own attribute did not change
    EXPECT_EQ(hud.coins->text->text, "x12");

    // Taking 100 from 57.9 must empty the circle, not drive it negative. The coins reach 12.9 +
    // 990 = 1002.9 and show 1002, so the text is not held to a scale of 100 as the circles are.
    player->AffectAttribute("Health", -100);
    player->AffectAttribute("FoodSatiety", -75);
    player->AffectAttribute("Coins", 990);
    EXPECT_FLOAT_EQ(hud.health->image->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(hud.food->image->fillAmount(), 0.25f);
    EXPECT_EQ(hud.coins->text->text, "x1002");
}

TEST(HudBars, WithNoticeOnSubscribeTheBarsShowTheCurrentValuesFromTheStart) {
    SceneFixture scene;
    AttributeController* player = MakePlayer(scene);
    player->SetValue("Health", 64);
    player->SetValue("Coins", 250);
    Hud hud = MakeHud(scene, player);
    // This must be set before the first frame, because the bars subscribe in that frame and the
    // flag has no later moment to act.
    hud.controller->noticeOnSubscribe = true;
    scene.StepFrames(1);

    EXPECT_FLOAT_EQ(hud.health->image->fillAmount(), 0.64f);
    EXPECT_FLOAT_EQ(hud.food->image->fillAmount(), 1.0f);
    EXPECT_EQ(hud.coins->text->text, "x250");
}

TEST(HudBars, ABarWatchingAnAttributeTheControllerLacksIsSkippedWithALogLine) {
    SceneFixture scene;
    AttributeController* player = MakePlayer(scene);
    Hud hud = MakeHud(scene, player);
    // Added below the controller before the first frame, so it is gathered along with the bars
    // that do have an attribute.
    CircleBar* air = AddCircle(scene, hud.controller->transform(), "AirBar", AttributeNames::AirSupply);
    air->image->set_fillAmount(0.5f);
    // Capturing starts before the step in which the bars subscribe, or the line would be missed.
    LogCapture log;
    scene.StepFrames(1);

    EXPECT_EQ(log.Count("HUD bar 'AirBar' watches attribute 'AirSupply' that 'Player' does not carry"), 1u);
    player->AffectAttribute("Health", -10);
    EXPECT_FLOAT_EQ(hud.health->image->fillAmount(), 0.9f);   // the other bars still work
    EXPECT_FLOAT_EQ(air->image->fillAmount(), 0.5f);

    // Taking the HUD down unsubscribes only what was subscribed: no complaint about the air bar.
    log.Clear();
    Destroy(hud.controller->gameObject());
    // The frame after Destroy lets the teardown finish before the log is read.
    scene.StepFrames(1);
    EXPECT_FALSE(log.Contains("AirSupply"));
}

TEST(HudBars, WithoutAControllerToWatchTheBarsStayAsTheyAre) {
    SceneFixture scene;
    Hud hud = MakeHud(scene, nullptr);
    LogCapture log;
    // Two frames but one line: the missing controller is reported once, not on every update.
    scene.StepFrames(2);
    EXPECT_EQ(log.Count("has no attribute controller to watch"), 1u);
    EXPECT_FLOAT_EQ(hud.health->image->fillAmount(), 1.0f);
    EXPECT_EQ(hud.coins->text->text, "-");
}

TEST(HudBars, OnlyBarsOnActiveObjectsAreGathered) {
    SceneFixture scene;
    AttributeController* player = MakePlayer(scene);
    Hud hud = MakeHud(scene, player);
    // Off during the first frame, when bars are gathered, and on again afterwards. Gathering is
    // not repeated, so the food bar stays full although its attribute drops to 60.
    hud.food->gameObject()->SetActive(false);
    scene.StepFrames(1);
    hud.food->gameObject()->SetActive(true);

    player->AffectAttribute("FoodSatiety", -40);
    EXPECT_EQ(hud.controller->bars.size(), 2u);
    EXPECT_FLOAT_EQ(hud.food->image->fillAmount(), 1.0f);
}

TEST(HudBars, TakingTheHudOrABarAwayLeavesThePlayersAttributesClean) {
    SceneFixture scene;
    AttributeController* player = MakePlayer(scene);
    Hud hud = MakeHud(scene, player);
    scene.StepFrames(1);
    // One listener before the teardown makes the empty lists further down meaningful.
    ASSERT_EQ(player->GetAttribute("Health")->listners.size(), 1u);

    // A bar destroyed alone is silent from then on.
    Destroy(hud.health->gameObject());
    scene.StepFrames(1);
    // The change must still succeed with the bar gone, which means no call goes to the destroyed
    // bar.
    EXPECT_TRUE(player->AffectAttribute("Health", -5));

    Destroy(hud.controller->gameObject());
    scene.StepFrames(1);
    // Health is included although its bar went first: taking the controller down must also leave
    // no entry behind for a bar that no longer exists.
    for (std::string_view name : {AttributeNames::Health, AttributeNames::FoodSatiety, AttributeNames::Coins})
        EXPECT_TRUE(player->GetAttribute(name)->listners.empty()) << name;
    EXPECT_TRUE(player->AffectAttribute("Coins", 3));
}

TEST(HudBars, ACopiedHudSubscribesItsOwnBars) {
    SceneFixture scene;
    AttributeController* player = MakePlayer(scene);
    Hud hud = MakeHud(scene, player);
    scene.StepFrames(1);
    // Copied after the original has subscribed, so the copy must not take over the original's
    // subscriptions or its list of bars.
    GameObject* copy = Instantiate(hud.controller->gameObject());
    scene.StepFrames(1);

    player->AffectAttribute("Coins", 7);
    auto texts = copy->GetComponentsInChildren<TextBar>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text->text, "x7");
    EXPECT_EQ(hud.coins->text->text, "x7");
    // One listener for each HUD. One would mean the copy never subscribed; three or more would
    // mean some bar subscribed twice.
    EXPECT_EQ(player->GetAttribute("Coins")->listners.size(), 2u);
}

TEST(BarsController, ShowsHandedValuesAndTheAirGaugeOnlyWhileShortOfAir) {
    SceneFixture scene;
    GameObject* panel = scene.Create("Panel");
    auto* bars = panel->AddComponent<BarsController>();
    auto image = [&](const char* name, Transform* parent) { return scene.Create(name, parent)->AddComponent<Image>(); };
    bars->_hpBar = image("Hp", panel->transform());
    bars->_waterBar = image("Water", panel->transform());
    bars->_foodBar = image("Food", panel->transform());
    GameObject* gauge = scene.Create("AirGauge", panel->transform());
    // The air image is two levels below the gauge, because the panel shows and hides the image's
    // grandparent rather than the image itself.
    bars->_swimBar = image("Air", scene.Create("Frame", gauge->transform())->transform());
    bars->_coins = scene.Create("Coins", panel->transform())->AddComponent<Text>();

    // The arguments are health, water, food, air and coins. Food at 140 is held to a full bar, and
    // air at 99 still counts as short, so the gauge is shown.
    bars->OnPointsChange(57.9f, 20, 140, 99, 12.5f);
    EXPECT_NEAR(bars->_hpBar->fillAmount(), 0.579f, 1e-6f);
    EXPECT_FLOAT_EQ(bars->_waterBar->fillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(bars->_foodBar->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(bars->_swimBar->fillAmount(), 0.99f);
    EXPECT_TRUE(gauge->activeSelf());
    EXPECT_EQ(bars->_coins->text, "12.5");

    // Air at 99.5 already hides the gauge, so it need not reach 100. The coins here keep their
    // fraction, 12.5 before and 40 now, unlike the text bar, which cuts it off.
    bars->OnPointsChange(50, 50, 50, 99.5f, 40);
    EXPECT_FALSE(gauge->activeSelf());
    EXPECT_EQ(bars->_coins->text, "40");

    struct Case {
        const char* name;
        float value;
        float hp, water, food;
        const char* coins;
    };
    // The rows build on each other: each expects what the rows before it left. The air and empty
    // names change nothing that is checked.
    const Case cases[] = {
        {"Health", 30, 0.3f, 0.5f, 0.5f, "40"},
        {"WaterSatiety", 70, 0.3f, 0.7f, 0.5f, "40"},
        {"FoodSatiety", -5, 0.3f, 0.7f, 0.0f, "40"},
        {"Coins", 3.25f, 0.3f, 0.7f, 0.0f, "3.25"},
        {"AirSupply", 10, 0.3f, 0.7f, 0.0f, "3.25"},
        {"", 90, 0.3f, 0.7f, 0.0f, "3.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bars->OnPointChange(c.name, c.value);
        EXPECT_FLOAT_EQ(bars->_hpBar->fillAmount(), c.hp);
        EXPECT_FLOAT_EQ(bars->_waterBar->fillAmount(), c.water);
        EXPECT_FLOAT_EQ(bars->_foodBar->fillAmount(), c.food);
        EXPECT_EQ(bars->_coins->text, c.coins);
    }
    // The air value of 10 sent by name did not bring the gauge back; only the call with all the
    // values shows or hides it.
    EXPECT_FALSE(gauge->activeSelf());
}

TEST(BarsController, MissingImagesAndTextsAreSkipped) {
    SceneFixture scene;
    auto* bars = scene.Create("Panel")->AddComponent<BarsController>();
    bars->_swimBar = scene.Create("LooseAir")->AddComponent<Image>();   // no grandparent to show or hide
    // With only the air image set, the other four values have nowhere to go, and the call must
    // still reach the air bar: 40 gives 0.4.
    bars->OnPointsChange(10, 20, 30, 40, 50);
    bars->OnPointChange("Coins", 5);
    EXPECT_FLOAT_EQ(bars->_swimBar->fillAmount(), 0.4f);
}
