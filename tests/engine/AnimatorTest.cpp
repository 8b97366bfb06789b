/*
 * Runs small controllers on an Animator inside a SceneFixture and checks states, parameters,
 * transitions and animation events. The usual path is to build a controller, attach it with Make,
 * change parameters, step the scene and then read the current state or the calls noted by
 * EventListener. A stepped frame lasts 1/60 s, so 30 frames make half a second; two tests call
 * Advance directly to pass several events in one step. State times and event times are fractions
 * of the state's length, not seconds.
 */
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;
using Mode = AnimatorConditionMode;

namespace {
// Answers animation events by name and notes each call with the clock's frame.
class EventListener : public Component {
public:
    // The three vectors grow together: the same index in each describes one event.
    std::vector<std::string> calls;
    std::vector<int> frames;
    std::vector<std::any> arguments;
    void Awake() override {
        for (const char* name : {"Damage", "Step", "Begin", "End"})
            RegisterMessage(name, [this, name](const std::any& arg) {
                // The name is captured by value and points to a string literal, so it stays valid
                // after the loop in Awake has ended.
                calls.push_back(name);
                frames.push_back(Time::frameCount());
                arguments.push_back(arg);
            });
    }
};

// Builds a new controller on each call, so a test can add states, events and transitions without
// touching another test's. Idle is added first and is the state an Animator starts in; Target does
// not loop. Away starts true, which lets a test wait for it to become false.
std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>("Test");
    c->AddBool("Attack").AddBool("Away", true).AddTrigger("show").AddInt("Count", 2).AddFloat("Speed", 1.0f);
    c->AddState("Idle", 1.0f, AnimatorLoop::Loop);
    c->AddState("Target", 0.5f);
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    SceneFixture scene;
    // Puts the listener on the same object as the Animator so that it receives the events. A
    // second call overwrites `listener`, which then refers to the newest object.
    Animator* Make(std::shared_ptr<AnimatorController> controller) {
        GameObject* go = scene.Create("Body");
        listener = go->AddComponent<EventListener>();
        auto* a = go->AddComponent<Animator>();
        a->runtimeAnimatorController = std::move(controller);
        return a;
    }
    static std::string State(Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name; }
    EventListener* listener = nullptr;
};
}  // namespace

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
    Animator* a = Make(Controller());
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    // A state answers to its short name and to the name with the layer in front.
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Target"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
    EXPECT_FALSE(a->GetBool("Attack"));
    EXPECT_TRUE(a->GetBool("Away"));
    EXPECT_EQ(a->GetInteger("Count"), 2);
    EXPECT_EQ(a->GetFloat("Speed"), 1.0f);
    EXPECT_FALSE(a->GetTrigger("show"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).name, "");   // only one layer
}

TEST_F(AnimatorTest, EachConditionKindTakesItsTransition) {
    struct Case {
        const char* what;
        AnimatorCondition condition;
        // notYet brings the parameter to a value that must not open the transition, often the
        // threshold itself; fire then moves it just past. With Greater and 3, a Count of 3 stays
        // in Idle and 4 leaves, so the comparison is strict.
        std::function<void(Animator*)> notYet;
        std::function<void(Animator*)> fire;
    };
    const Case cases[] = {
        {"bool true", {Mode::If, "Attack", 0}, [](Animator*) {}, [](Animator* a) { a->SetBool("Attack", true); }},
        {"bool false", {Mode::IfNot, "Away", 0}, [](Animator*) {}, [](Animator* a) { a->SetBool("Away", false); }},
        {"trigger", {Mode::If, "show", 0}, [](Animator*) {}, [](Animator* a) { a->SetTrigger("show"); }},
        {"int greater", {Mode::Greater, "Count", 3}, [](Animator* a) { a->SetInteger("Count", 3); },
         [](Animator* a) { a->SetInteger("Count", 4); }},
        {"int less", {Mode::Less, "Count", 0}, [](Animator* a) { a->SetInteger("Count", 0); },
         [](Animator* a) { a->SetInteger("Count", -1); }},
        {"int equals", {Mode::Equals, "Count", 5}, [](Animator* a) { a->SetInteger("Count", 4); },
         [](Animator* a) { a->SetInteger("Count", 5); }},
        {"int not equal", {Mode::NotEqual, "Count", 2}, [](Animator*) {}, [](Animator* a) { a->SetInteger("Count", 1); }},
        {"float greater", {Mode::Greater, "Speed", 1.5f}, [](Animator* a) { a->SetFloat("Speed", 1.5f); },
         [](Animator* a) { a->SetFloat("Speed", 1.6f); }},
        {"float less", {Mode::Less, "Speed", 0.5f}, [](Animator* a) { a->SetFloat("Speed", 0.5f); },
         [](Animator* a) { a->SetFloat("Speed", 0.25f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto controller = Controller();
        // AddTransition hands back the stored transition, so the condition lands in the
        // controller. A new controller and Animator for each case keep earlier parameter values
        // out of the way.
        controller->AddTransition("Idle", "Target").conditions.push_back(c.condition);
        Animator* a = Make(controller);
        c.notYet(a);
        scene.StepFrames(3);
        EXPECT_EQ(State(a), "Idle");
        c.fire(a);
        scene.StepFrames(1);
        EXPECT_EQ(State(a), "Target");
        // The frame that takes a transition does not also advance the new state, which therefore
        // still stands at 0.
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-6f);
    }
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
    auto c = Controller();
    c->AddTransition("Idle", "Target").When("show", Mode::If);
    // The way back listens to the same trigger. If taking the first transition left it set, the
    // Animator would swing between the two states during the ten frames below.
    c->AddTransition("Target", "Idle").When("show", Mode::If);
    Animator* a = Make(c);
    a->SetTrigger("show");
    scene.StepFrames(1);
    EXPECT_EQ(State(a), "Target");
    EXPECT_FALSE(a->GetTrigger("show"));
    scene.StepFrames(10);
    EXPECT_EQ(State(a), "Target");   // not bounced back by the same trigger
    a->SetTrigger("show");
    scene.StepFrames(1);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesItOrItIsReset) {
    auto c = Controller();
    // Chained conditions must all hold. The trigger alone is not enough and stays set for five
    // frames until Attack is true as well.
    c->AddTransition("Idle", "Target").When("Attack", Mode::If).When("show", Mode::If);
    Animator* a = Make(c);
    a->SetTrigger("show");
    scene.StepFrames(5);
    EXPECT_TRUE(a->GetTrigger("show"));
    a->SetBool("Attack", true);
    scene.StepFrames(1);
    EXPECT_EQ(State(a), "Target");
    EXPECT_FALSE(a->GetTrigger("show"));

    a->SetTrigger("show");
    // ResetTrigger clears a waiting trigger without a transition having used it.
    a->ResetTrigger("show");
    EXPECT_FALSE(a->GetTrigger("show"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheStateToPlayOut) {
    auto c = Controller();
    c->AddTransition("Target", "Idle").ExitTime(1.0f);   // 0.5 s state: 30 frames
    Animator* a = Make(c);
    // Play enters Target at once with its time at 0, so all 29 frames count: 29/60 s of 0.5 s is
    // 29/30, one frame short of the exit time.
    a->Play("Target");
    scene.StepFrames(29);
    EXPECT_EQ(State(a), "Target");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 29.0f / 30.0f, 1e-4f);
    scene.StepFrames(1);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopIsCheckedOncePerLoop) {
    auto c = Controller();
    c->AddTransition("Idle", "Target").ExitTime(0.5f).When("Attack", Mode::If);
    Animator* a = Make(c);
    // Idle loops every 60 frames, so its exit point at 0.5 falls on frames 30, 90 and so on.
    // Attack is set after frame 36, too late for the first. At 36 + 53 = 89 frames the state must
    // still be Idle, and frame 90 takes the transition.
    scene.StepFrames(36);   // past the exit point of the first loop
    a->SetBool("Attack", true);
    scene.StepFrames(53);   // 89 frames: just before the second loop's exit point
    EXPECT_EQ(State(a), "Idle");
    scene.StepFrames(1);
    EXPECT_EQ(State(a), "Target");
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveWhicheverStatePlays) {
    auto c = Controller();
    c->AddState("Death", 2.0f);
    c->AddAnyStateTransition("Death").When("Attack", Mode::If).canTransitionToSelf = false;
    for (const char* start : {"Idle", "Target"}) {
        SCOPED_TRACE(start);
        // Both passes share one controller but get their own Animator. Attack set in the first
        // pass does not reach the second, because parameter values belong to the Animator.
        Animator* a = Make(c);
        a->Play(start);
        scene.StepFrames(2);
        EXPECT_EQ(State(a), start);
        a->SetBool("Attack", true);
        scene.StepFrames(1);
        EXPECT_EQ(State(a), "Death");
        scene.StepFrames(30);   // does not re-enter itself while the flag stays on
        // 30 frames are 0.5 s of a 2 s state, hence 0.25. Had Death kept re-entering itself, the
        // time would have stayed near 0.
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
    }
}

TEST_F(AnimatorTest, EventsFireAtTheirTimeOncePerLoop) {
    auto c = Controller();
    c->GetState("Idle")->AddEvent(0.5f, "Damage", 7);   // 1 s, looping
    Make(c);
    scene.StepFrames(29);
    EXPECT_TRUE(listener->calls.empty());
    scene.StepFrames(1);
    ASSERT_EQ(listener->calls.size(), 1u);
    EXPECT_EQ(listener->frames[0], 30);
    EXPECT_EQ(std::any_cast<int>(listener->arguments[0]), 7);
    // Two more seconds bring the count to 150 frames. The event at half of a one-second loop falls
    // on frames 30, 90 and 150, so the last one comes on the final frame of this step.
    scene.StepSeconds(2.0);
    EXPECT_EQ(listener->calls.size(), 3u);
    EXPECT_EQ(listener->frames[1], 90);
    EXPECT_EQ(listener->frames[2], 150);
}

TEST_F(AnimatorTest, ABigStepFiresEveryEventItPassesInOrder) {
    auto c = std::make_shared<AnimatorController>("Walk");
    // The later event is added first on purpose: firing must follow event time, not the order of
    // the AddEvent calls.
    c->AddState("Walk", 1.0f, AnimatorLoop::Loop).AddEvent(0.75f, "Step").AddEvent(0.25f, "Damage");
    Animator* a = Make(c);
    // The step covers two whole loops and 0.6 of a third, so it wraps twice. The next event would
    // be at 2.75 and is not reached.
    a->Advance(2.6f);   // passes 0.25, 0.75, 1.25, 1.75, 2.25
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Damage", "Step", "Damage", "Step", "Damage"}));
}

TEST_F(AnimatorTest, EventsAtTheStartAndEndOfAStateFireOnEntryAndAtTheEnd) {
    auto c = Controller();
    c->GetState("Target")->AddEvent(0.0f, "Begin").AddEvent(1.0f, "End");
    c->AddTransition("Idle", "Target").When("show", Mode::If);
    Animator* a = Make(c);
    a->SetTrigger("show");
    scene.StepFrames(1);
    // The transition frame only enters Target. Its event at 0 fires with the first advance after
    // that, one frame later.
    EXPECT_TRUE(listener->calls.empty());
    scene.StepFrames(1);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Begin"}));
    // Together with the frame above this makes 30 frames, or 0.5 s, which is exactly the end of
    // Target and so passes the event at 1.0.
    scene.StepFrames(29);   // 30 frames into the 0.5 s state
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Begin", "End"}));
    scene.StepFrames(60);   // a state that does not loop fires once
    EXPECT_EQ(listener->calls.size(), 2u);
}

TEST_F(AnimatorTest, SpeedZeroFreezesAndSpeedScalesTime) {
    auto c = Controller();
    c->GetState("Idle")->AddEvent(0.1f, "Damage");
    Animator* a = Make(c);
    a->speed = 0.0f;
    scene.StepSeconds(1.0);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_TRUE(listener->calls.empty());
    a->speed = 2.0f;
    // 0.25 s at double speed moves a one-second state to 0.5 and passes the event at 0.1 once.
    scene.StepSeconds(0.25);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_EQ(listener->calls.size(), 1u);
}

TEST_F(AnimatorTest, TimeScaleSlowsTheAnimatorUnlessItRunsOnUnscaledTime) {
    Animator* scaled = Make(Controller());
    Animator* unscaled = Make(Controller());
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    // The time scale is static and applies to both Animators. It is put back to 1 once the frames
    // have run.
    Time::set_timeScale(0.0f);
    scene.StepSeconds(0.5);
    Time::set_timeScale(1.0f);
    EXPECT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ADisabledAnimatorDoesNotAdvanceAndStartsOverWhenEnabledAgain) {
    auto c = Controller();
    c->GetState("Idle")->AddEvent(0.5f, "Damage");
    Animator* a = Make(c);
    scene.StepSeconds(0.25);
    a->SetInteger("Count", 9);
    a->set_enabled(false);
    scene.StepSeconds(1.0);
    // The position can still be read while the Animator is disabled; it has merely stopped moving.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
    EXPECT_TRUE(listener->calls.empty());
    // Disabling takes the Animator off the system's list.
    EXPECT_TRUE(AnimationSystem::Get().animators().empty());

    a->set_enabled(true);
    // Enabling again restarts playback and also resets parameters: Count was 9 and returns to its
    // default of 2.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(a->GetInteger("Count"), 2);
    scene.StepFrames(30);
    EXPECT_EQ(listener->calls.size(), 1u);
}

TEST_F(AnimatorTest, UnknownParametersAreLoggedOnceAndChangeNothing) {
    Animator* a = Make(Controller());
    LogCapture log;
    a->SetBool("Jump", true);
    // The repeated call, and the GetBool after it, must not add a second log line; otherwise a
    // wrong name used every frame would flood the log.
    a->SetBool("Jump", true);
    EXPECT_FALSE(a->GetBool("Jump"));
    // The setter must match the declared type: no conversion from float to int takes place, and
    // Count keeps its 2.
    a->SetFloat("Count", 3.0f);   // an int parameter
    EXPECT_EQ(a->GetInteger("Count"), 2);
    EXPECT_EQ(log.Count("\"Jump\" does not exist"), 1u);
    EXPECT_EQ(log.Count("\"Count\" is of another type"), 1u);
    // An unknown state name leaves the current state playing and is logged.
    a->Play("Nowhere");
    EXPECT_EQ(State(a), "Idle");
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtOnce) {
    Animator* a = Make(Controller());
    scene.StepFrames(10);
    // The third argument is a fraction of the state: 0.5 of Target is 0.25 s in. The 15 frames
    // below are the other 0.25 s and bring it to 1.
    a->Play("Target", 0, 0.5f);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Target"));
    EXPECT_EQ(info.normalizedTime, 0.5f);
    scene.StepFrames(15);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, EventsAfterAHandlerDisablesTheAnimatorLapse) {
    auto c = std::make_shared<AnimatorController>("Fatal");
    c->AddState("Die", 1.0f, AnimatorLoop::Loop).AddEvent(0.2f, "Damage").AddEvent(0.4f, "Step");
    GameObject* go = scene.Create("Victim");
    auto* a = go->AddComponent<Animator>();
    a->runtimeAnimatorController = c;
    // Disables the Animator and asks for its object's destruction from inside an event handler,
    // while Advance is still working through the events of the same step.
    struct Stopper : Component {
        std::vector<std::string> calls;
        void Awake() override {
            RegisterMessage("Damage", [this](const std::any&) {
                calls.push_back("Damage");
                GetComponent<Animator>()->set_enabled(false);
                Destroy(gameObject());
            });
            RegisterMessage("Step", [this](const std::any&) { calls.push_back("Step"); });
        }
    };
    auto* stopper = go->AddComponent<Stopper>();
    // The step passes both 0.2 and 0.4. The handler for the first turns the Animator off, so the
    // second must not be delivered.
    a->Advance(0.5f);
    EXPECT_EQ(stopper->calls, (std::vector<std::string>{"Damage"}));
    // Destroy is deferred, so the object and its Stopper can still be read after Advance. The Ref
    // turns false once the next frame has removed the object; the raw pointers must not be used
    // after that.
    Ref<GameObject> ref(go);
    scene.StepFrames(1);
    EXPECT_FALSE(ref);
}
