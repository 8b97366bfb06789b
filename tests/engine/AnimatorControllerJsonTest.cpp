/*
 * Feeds JSON text to AnimatorController::FromJson and checks the controller it builds together
 * with the log lines for what it drops. One shared description serves both a field-by-field check
 * and a run on a live Animator, while the failure tests use short inline texts. Unusable text
 * gives a null controller; a single bad entry is left out or replaced by a default and logged.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
// Two of Swim's transitions are broken on purpose: one leads to a state that is not listed, the
// other tests a parameter that is not declared. "hits" starts at 3, so the anyState transition,
// which needs 0, stays closed while the other transitions are tried.
constexpr const char* kShark = R"({
  "name": "Shark",
  "defaultState": "Swim",
  "parameters": [
    { "name": "Attack", "type": "bool" },
    { "name": "Away", "type": "bool", "default": false },
    { "name": "hits", "type": "int", "default": 3 },
    { "name": "show", "type": "trigger" }
  ],
  "states": [
    { "name": "Bite", "length": 0.8,
      "events": [ { "time": 0.5, "function": "Damage", "float": 12.5 } ],
      "transitions": [ { "to": "Swim", "hasExitTime": true, "exitTime": 1.0 } ] },
    { "name": "Swim", "length": 2.0, "loop": true,
      "transitions": [ { "to": "Bite", "conditions": [ { "parameter": "Attack", "mode": "if" } ] },
                       { "to": "Nowhere", "conditions": [ { "parameter": "Away", "mode": "if" } ] },
                       { "to": "Bite", "conditions": [ { "parameter": "Ghost", "mode": "if" } ] } ] }
  ],
  "anyState": [ { "to": "Swim", "canTransitionToSelf": false,
                  "conditions": [ { "parameter": "hits", "mode": "equals", "threshold": 0 } ] } ]
})";
}  // namespace

TEST(AnimatorControllerJson, ReadsParametersStatesTransitionsAndEvents) {
    LogCapture log;
    auto c = AnimatorController::FromJson(kShark);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "Shark");
    EXPECT_EQ(c->parameters().size(), 4u);
    ASSERT_EQ(c->states().size(), 2u);
    EXPECT_EQ(c->defaultState(), c->FindState("Swim"));
    const AnimatorState& bite = c->states()[static_cast<size_t>(c->FindState("Bite"))];
    EXPECT_FLOAT_EQ(bite.length, 0.8f);
    ASSERT_EQ(bite.events.size(), 1u);
    EXPECT_EQ(bite.events[0].functionName, "Damage");
    // any_cast throws when the stored type differs, so this also checks that the "float" key is
    // kept as a float and not as a double.
    EXPECT_EQ(std::any_cast<float>(bite.events[0].parameter), 12.5f);
    ASSERT_EQ(bite.transitions.size(), 1u);
    EXPECT_TRUE(bite.transitions[0].hasExitTime);
    // The transitions to an unknown state and on an unknown parameter are left out, each logged.
    const AnimatorState& swim = c->states()[static_cast<size_t>(c->FindState("Swim"))];
    EXPECT_EQ(swim.transitions.size(), 1u);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_TRUE(log.Contains("Ghost"));
    ASSERT_EQ(c->anyStateTransitions().size(), 1u);
    EXPECT_FALSE(c->anyStateTransitions()[0].canTransitionToSelf);
}

TEST(AnimatorControllerJson, AControllerReadFromJsonRuns) {
    SceneFixture scene;
    auto* a = scene.Create("Shark")->AddComponent<Animator>();
    a->runtimeAnimatorController = AnimatorController::FromJson(kShark);
    // The default state can be read before a frame has run.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Swim"));
    a->SetBool("Attack", true);
    scene.StepFrames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Bite"));
    a->SetBool("Attack", false);
    // Bite lasts 0.8 s, so its exit time of 1.0 is reached here. Attack is cleared first because
    // Swim's transition to Bite would otherwise be open again.
    scene.StepSeconds(0.8);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Swim"));
}

TEST(AnimatorControllerJson, TextThatIsNotAControllerGivesNothing) {
    // The last text is valid JSON with a string where a number belongs; that rejects the whole
    // controller, not just the state.
    for (const char* text : {"", "{ not json", "[1, 2]", R"({"states": [{"name": "A", "length": "long"}]})"}) {
        LogCapture log;
        EXPECT_EQ(AnimatorController::FromJson(text), nullptr) << text;
        EXPECT_TRUE(log.Contains("could not be read")) << text;
    }
}

TEST(AnimatorControllerJson, BadLengthsAndUnknownTypesFallBackWithALogLine) {
    LogCapture log;
    auto c = AnimatorController::FromJson(R"({"parameters": [{"name": "x", "type": "vector"}],
                                              "states": [{"name": "A", "length": -2}]})");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->parameters().empty());
    // The state survives with its length of -2 replaced by 1, whereas the parameter of unknown
    // type is dropped.
    EXPECT_EQ(c->states()[0].length, 1.0f);
    EXPECT_TRUE(log.Contains("vector"));
    EXPECT_TRUE(log.Contains("no positive length"));
}
