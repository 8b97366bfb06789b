// Attributes: bounds, refusals, percentages, listeners and the designers' attribute data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/player/AttributeAssets.h"
#include "engine/log/Log.h"
#include "player/AttributeController.h"
#include "player/AttributeNames.h"
#include "tests/support/SceneFixture.h"

using testing_support::SceneFixture;

namespace {

// Builds an attribute as a designer's asset would hold it. currentValue is left alone, because
// Setup or a controller has to prepare the attribute before use.
MYAttribute Asset(const std::string& name, float value, bool isMax, bool checkEnough) {
    MYAttribute a;
    a.attributeName = name;
    a.shortName = name.substr(0, 2);
    a.value = value;
    a.isMax = isMax;
    a.checkEnough = checkEnough;
    return a;
}

// Records every notice it hears as "<label>:<name>=<value>".
class Ear : public engine::Component {
public:
    // One list serves all ears, so the order between different listeners can be checked and
    // entries outlive the ear that made them.
    static inline std::vector<std::string> heard;
    std::string label = "ear";
    std::function<void(Ear&)> onNotice;
    // to_string writes six decimals, so the zeros at the end go first and then a bare point:
    // 90.000000 becomes "90." and then "90", while 32.500000 becomes "32.5". The point keeps the
    // first step from eating the zero of 90. The notice is recorded before onNotice runs, so a
    // listener that removes itself still shows up.
    void Hear(const std::string& name, float value) {
        std::string v = std::to_string(value);
        v.erase(v.find_last_not_of('0') + 1);
        if (v.back() == '.')
            v.pop_back();
        heard.push_back(label + ":" + name + "=" + v);
        if (onNotice)
            onNotice(*this);
    }
    // Makes a new listener object at each call. Unsubscribing with a later one works because
    // listeners are compared by target and method.
    OnAttributeChange Listener() { return OnAttributeChange(this, &Ear::Hear); }
};

struct AttributeFixture : ::testing::Test {
    SceneFixture scene;
    // The list is static and survives from test to test, so it is emptied here before each one.
    AttributeFixture() { Ear::heard.clear(); }
    Ear* MakeEar(const std::string& label) {
        auto* ear = scene.Create(label)->AddComponent<Ear>();
        ear->label = label;
        return ear;
    }
};

}  // namespace

TEST_F(AttributeFixture, AffectAndSetValueFollowTheBounds) {
    struct Case {
        const char* what;
        bool isMax, checkEnough;
        float start;
        bool set;        // SetValue instead of Affect
        float change;
        bool result;
        float after;
        size_t notices;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Below zero, checkEnough decides between refusing and clamping: from 100, a change of -130
    // leaves 100 and returns false with it, and gives 0 and true without it. In each row a refused
    // change gives no notice and an accepted one gives exactly one, even if the value stays the
    // same.
    const Case cases[] = {
        {"capped at the bound", true, false, 90, false, +30, true, 100, 1},
        {"clamped at zero", true, false, 100, false, -130, true, 0, 1},
        {"refused below zero", true, true, 100, false, -130, false, 100, 0},
        {"exactly zero is allowed", true, true, 100, false, -100, true, 0, 1},
        {"no bound without isMax", false, false, 100, false, +50, true, 150, 1},
        {"a change of zero still tells", true, false, 40, false, 0, true, 40, 1},
        {"a change that is no number", true, false, 40, false, nan, false, 40, 0},
        {"an infinite change", false, false, 40, false, std::numeric_limits<float>::infinity(), false, 40, 0},
        {"a result too large for a float", false, false, 3e38f, false, 3e38f, false, 3e38f, 0},
        {"set over the bound", true, false, 40, true, 150, true, 100, 1},
        {"set below zero, refused", false, true, 40, true, -1, false, 40, 0},
        {"set below zero, clamped", false, false, 40, true, -1, true, 0, 1},
        {"set to no number", false, false, 40, true, nan, false, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ear::heard.clear();
        // The asset value 100 serves as the upper bound in the rows with isMax.
        MYAttribute a = Asset("Health", 100, c.isMax, c.checkEnough);
        a.Setup();
        // The start is written straight into the field after Setup, past bounds and listeners, so
        // that the change under test is the only thing that can cause a notice.
        a.currentValue = c.start;
        Ear* ear = MakeEar("e");
        a.Subscribe(ear->Listener(), false);
        engine::LogCapture log;
        bool result = c.set ? a.SetValue(c.change) : a.Affect(c.change);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(a.Value(), c.after);
        EXPECT_EQ(Ear::heard.size(), c.notices);
        // The sum catches the row whose inputs are both finite: 3e38 plus 3e38 exceeds the largest
        // float, about 3.4e38, and becomes infinite. Such a change must be refused with a log line
        // and not clamped to the bound.
        if (!std::isfinite(c.change) || !std::isfinite(c.start + c.change)) {
            EXPECT_TRUE(log.Contains("not a finite number"));
        }
    }
}

TEST_F(AttributeFixture, PercentagesTakeTheBoundOrElseTheCurrentValue) {
    auto* object = scene.Create("thing");
    auto* controller = object->AddComponent<AttributeController>();
    controller->SetAttributes({Asset("Unbounded", 100, false, false), Asset("Bounded", 100, true, false)});
    controller->SetValue("Unbounded", 40);
    controller->SetValue("Bounded", 40);
    // Both stand at 40 and lose 5 percent, but of different amounts: the unbounded one loses 5
    // percent of its current 40, which is 2, and the bounded one 5 percent of its bound 100, which
    // is 5.
    EXPECT_TRUE(controller->AffectAttributePercentage("Unbounded", -5));
    EXPECT_TRUE(controller->AffectAttributePercentage("Bounded", -5));
    EXPECT_FLOAT_EQ(controller->GetAttribute("Unbounded")->Value(), 38);
    EXPECT_FLOAT_EQ(controller->GetAttribute("Bounded")->Value(), 35);
    // A fractional percentage is not rounded: 2.5 percent of the bound 100 takes 35 down to 32.5.
    EXPECT_TRUE(controller->AffectAttributePercentage("Bounded", -2.5f));
    EXPECT_FLOAT_EQ(controller->GetAttribute("Bounded")->Value(), 32.5f);
}

TEST_F(AttributeFixture, ControllersPrepareCopiesOfTheAssets) {
    // The "(Clone)" mark is removed wherever it stands and however often, so the second name
    // becomes "Coins". Lookups then work with the plain name only.
    std::vector<MYAttribute> assets = {Asset("Health(Clone)", 100, true, false), Asset("Co(Clone)ins(Clone)", 5, false, true)};
    assets[0].currentValue = 3;   // whatever the asset holds, a controller starts from its value
    auto* a = scene.Create("a")->AddComponent<AttributeController>();
    auto* b = scene.Create("b")->AddComponent<AttributeController>();
    a->SetAttributes(assets);
    b->SetAttributes(assets);
    ASSERT_TRUE(a->Contains("Health"));
    ASSERT_TRUE(a->Contains("Coins"));
    EXPECT_FALSE(a->Contains("Health(Clone)"));
    EXPECT_EQ(a->GetAttribute("Health")->Value(), 100);
    // The change must stay within this controller: the other one and the source list are checked
    // afterwards, since shared attributes would make one object's damage hurt another.
    EXPECT_TRUE(a->AffectAttribute("Health", -30));
    EXPECT_EQ(a->GetAttribute("Health")->Value(), 70);
    EXPECT_EQ(b->GetAttribute("Health")->Value(), 100);
    EXPECT_EQ(assets[0].currentValue, 3);

    // A controller filled before it wakes (a template) prepares its list when it wakes.
    engine::GameObject* holder = scene.Create("holder");
    // The object is switched off before the component is added, so the component does not wake
    // until its list has been filled.
    holder->SetActive(false);
    auto* c = holder->AddComponent<AttributeController>();
    c->attributes = assets;
    holder->SetActive(true);
    EXPECT_TRUE(c->Contains("Health"));
    EXPECT_EQ(c->GetAttribute("Health")->Value(), 100);
    EXPECT_TRUE(c->GetAttribute("Health")->listners.empty());
}

TEST_F(AttributeFixture, ListenersAreToldInOrderAndEqualByTargetAndMethod) {
    auto* controller = scene.Create("player")->AddComponent<AttributeController>();
    controller->SetAttributes({Asset("Health", 100, true, false), Asset("Coins", 0, false, true)});
    Ear* first = MakeEar("first");
    Ear* second = MakeEar("second");
    // The first ear listens to both attributes and the second to Health alone, which is why Coins
    // gives one notice below. Passing false means nothing is told on subscribing.
    controller->SubscribeAll(first->Listener(), false);
    controller->Subscribe("Health", second->Listener(), false);
    EXPECT_TRUE(Ear::heard.empty());
    controller->AffectAttribute("Health", -10);
    controller->AffectAttribute("Coins", 3);
    EXPECT_EQ(Ear::heard, (std::vector<std::string>{"first:Health=90", "second:Health=90", "first:Coins=3"}));

    // A listener made anew for the same method of the same object removes the registered one.
    Ear::heard.clear();
    controller->UnsubscribeAll(first->Listener());
    // This listener is built by hand instead of by Listener(), to show that equality does not
    // depend on where it was made.
    controller->Unsubscribe("Health", OnAttributeChange(second, &Ear::Hear));
    controller->AffectAttribute("Health", -10);
    EXPECT_TRUE(Ear::heard.empty());

    // Subscribing twice means being told twice; telling at once on subscribe when asked.
    controller->Subscribe("Health", first->Listener(), true);
    // Three notices are expected: one at once from the subscription above, which passes true, and
    // one for each of the two registrations when the change comes. The value is 80 because the
    // earlier change to 80 took effect although nobody was listening.
    controller->Subscribe("Health", first->Listener(), false);
    controller->AffectAttribute("Health", 0);
    EXPECT_EQ(Ear::heard, (std::vector<std::string>{"first:Health=80", "first:Health=80", "first:Health=80"}));
}

TEST_F(AttributeFixture, AListenerThatChangesTheListEndsThatNoticeOnly) {
    auto* controller = scene.Create("shark")->AddComponent<AttributeController>();
    controller->SetAttributes({Asset("Health", 100, true, false)});
    Ear* a = MakeEar("a");
    Ear* quitter = MakeEar("quitter");
    Ear* b = MakeEar("b");
    // The quitter removes itself while the notice is still going round, which changes the list
    // being walked.
    quitter->onNotice = [controller](Ear& self) { controller->Unsubscribe("Health", self.Listener()); };
    for (Ear* ear : {a, quitter, b})
        controller->Subscribe("Health", ear->Listener(), false);
    // The round stops after the quitter, so the ear behind it misses this change. It remains
    // subscribed and hears the next one, from 60 to 50.
    EXPECT_TRUE(controller->AffectAttribute("Health", -40));   // the change stands
    EXPECT_EQ(controller->GetAttribute("Health")->Value(), 60);
    EXPECT_EQ(Ear::heard, (std::vector<std::string>{"a:Health=60", "quitter:Health=60"}));
    Ear::heard.clear();
    controller->AffectAttribute("Health", -10);
    EXPECT_EQ(Ear::heard, (std::vector<std::string>{"a:Health=50", "b:Health=50"}));
}

TEST_F(AttributeFixture, ListenersOfDestroyedObjectsAreNotCalled) {
    auto* controller = scene.Create("player")->AddComponent<AttributeController>();
    controller->SetAttributes({Asset("Health", 100, true, false)});
    Ear* gone = MakeEar("gone");
    Ear* kept = MakeEar("kept");
    controller->Subscribe("Health", gone->Listener(), false);
    controller->Subscribe("Health", kept->Listener(), false);
    // Nothing unsubscribes the destroyed ear; the controller has to pass over it by itself. After
    // the step below, the pointer to it must not be used again.
    engine::Destroy(gone->gameObject());
    scene.StepFrames(1);
    controller->AffectAttribute("Health", -1);
    EXPECT_EQ(Ear::heard, (std::vector<std::string>{"kept:Health=99"}));
}

TEST_F(AttributeFixture, NamesTheObjectDoesNotCarryAreRefusedWithALogLine) {
    auto* controller = scene.Create("crate")->AddComponent<AttributeController>();
    controller->SetAttributes({Asset("Health", 10, true, false)});
    engine::LogCapture log;
    EXPECT_EQ(controller->GetAttribute("Coins"), nullptr);
    EXPECT_FALSE(controller->AffectAttribute("Coins", 1));
    EXPECT_FALSE(controller->AffectAttributePercentage("Coins", 1));
    EXPECT_FALSE(controller->SetValue("health", 1));   // names are case-sensitive
    controller->Subscribe("Coins", OnAttributeChange(nullptr, "x", [](const std::string&, float) {}), false);
    // Five calls above name an attribute the object lacks, yet four lines are expected, so one of
    // them stays quiet. Adding a line to it, or taking one from another, breaks this count.
    EXPECT_EQ(log.Count("carries no attribute"), 4u);
}

TEST(AttributeAssets, TheShippedPlayerSetHasTheFourNeedsWithTheirBounds) {
    std::string problem;
    // The shipped assets are fetched after a successful load, and the asserts stop the test before
    // a null pointer or a short list could be used.
    ASSERT_TRUE(content::LoadAttributeAssets(problem)) << problem;
    const content::AttributeAssets* assets = content::ShippedAttributeAssets();
    ASSERT_NE(assets, nullptr);
    std::vector<MYAttribute> player = assets->Set("Player");
    ASSERT_EQ(player.size(), 4u);
    // The order counts as well as the names, because the checks below pick attributes by position:
    // the first three are the needs and the last is Coins.
    const std::string_view names[] = {AttributeNames::Health, AttributeNames::FoodSatiety, AttributeNames::WaterSatiety,
                                      AttributeNames::Coins};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(player[i].attributeName, names[i]);
    for (size_t i = 0; i < 3; ++i) {
        // Full is 100; the needs stop at zero instead of refusing, or the drain would never empty them.
        EXPECT_EQ(player[i].value, 100.0f);
        EXPECT_TRUE(player[i].isMax);
        EXPECT_FALSE(player[i].checkEnough);
    }
    EXPECT_EQ(player[0].shortName, AttributeNames::HealthShort);
    EXPECT_TRUE(player[3].checkEnough);   // coins refuse to go below zero
    EXPECT_FALSE(player[3].isMax);
    // This attribute is looked up by its asset name and is not among the four of the player's set.
    ASSERT_NE(assets->Find("AirSupply"), nullptr);
    EXPECT_EQ(assets->Find("AirSupply")->shortName, AttributeNames::AirSupplyShort);
}

TEST(AttributeAssets, FaultyDesignerDataIsRefusedWithAReason) {
    // The smallest valid file: one asset and one set that uses it. isMax is left out to show that
    // it defaults to false.
    const char* good = R"({"attributes":[{"asset":"A","attributeName":"Health","value":10}],"sets":{"S":["A"]}})";
    content::AttributeAssets assets;
    std::string problem;
    ASSERT_TRUE(assets.Parse(good, "good.json", problem)) << problem;
    ASSERT_TRUE(assets.HasSet("S"));
    EXPECT_EQ(assets.Set("S")[0].value, 10.0f);
    EXPECT_FALSE(assets.Set("S")[0].isMax);

    struct Case {
        const char* text;
        const char* reason;
    };
    // Each row pairs a faulty text with a fragment its reason must contain. Some faults show only
    // against the good data already loaded, such as defining asset A or set S again. 1e39 is valid
    // JSON but too large for a float, so it counts as not finite.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"[]", "one object"},
        {R"({"attributes":[],"attributes":[]})", "given twice"},
        {R"({"attribute":[]})", "unknown key"},
        {R"({"attributes":{}})", "must be an array"},
        {R"({"attributes":[5]})", "must be an object"},
        {R"({"attributes":[{"asset":"B","attributeName":"Food","value":"10"}]})", "finite number"},
        {R"({"attributes":[{"asset":"B","attributeName":"Food","value":1e39}]})", "finite number"},
        {R"({"attributes":[{"asset":"B","attributeName":"Food","value":1,"ismax":true}]})", "unknown key"},
        {R"({"attributes":[{"asset":"B","attributeName":"Food","value":1,"isMax":1}]})", "true or false"},
        {R"({"attributes":[{"asset":"B","attributeName":"Food"}]})", "needs"},
        {R"({"attributes":[{"asset":"A","attributeName":"Food","value":1}]})", "defined twice"},
        {R"({"sets":{"T":["Missing"]}})", "unknown asset"},
        {R"({"sets":{"S":["A"]}})", "defined twice"},
        {R"({"sets":{"T":["A","A"]}})", "twice"},
        {R"({"sets":{"T":"A"}})", "array of asset names"},
    };
    for (const Case& c : cases) {
        // Each row parses into its own copy of the good data, so nothing one row leaves behind can
        // change the result of the next.
        content::AttributeAssets copy = assets;
        EXPECT_FALSE(copy.Parse(c.text, "bad.json", problem)) << c.text;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.text << ": " << problem;
        EXPECT_NE(problem.find("bad.json"), std::string::npos);
        // Several rows describe an asset B before or around their fault, so finding it here would
        // mean that a refused file had been taken in part.
        EXPECT_EQ(copy.Find("B"), nullptr) << "a faulty file adds nothing";
    }
}
