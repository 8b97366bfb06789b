/*
 * Checks coroutines and timed calls on a component against a clock that moves only when the test
 * steps it. Runner's routines write a line to a log as they pass each wait, and the tests start
 * them, step frames or seconds, and compare the log. A routine runs at once up to its first wait,
 * so some lines appear before any step. Where the owner is gone or a routine has failed, the
 * scheduler's count shows that nothing was left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/RuntimeBookkeeping.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
class Runner : public Component {
public:
    std::vector<std::string> log;
    Routine Timed() {
        log.push_back("begin");
        co_await Wait(1.0f);
        log.push_back("after 1s");
        co_await NextFrame();
        log.push_back("next frame");
        co_await EndOfFrame();
        log.push_back("end of frame");
    }
    Routine Inner() {
        log.push_back("inner");
        co_await Wait(0.5f);
        log.push_back("inner done");
    }
    // Awaiting another Routine runs it as part of this one, so this line of the log has to follow
    // both of Inner's.
    Routine Outer() {
        co_await Inner();
        log.push_back("outer after inner");
    }
    // Has no end of its own, so it suits the tests that stop routines from outside. It waits
    // before it logs, which gives four ticks in the first second, the first at 0.25.
    Routine Forever() {
        for (;;) {
            co_await Wait(0.25f);
            log.push_back("tick");
        }
    }
    Routine Fixed() {
        for (int i = 0; i < 3; ++i) {
            co_await FixedStep();
            log.push_back("fixed");
        }
    }
    Routine Realtime() {
        co_await WaitRealtime(1.0f);
        log.push_back("real");
    }
    // Asks for its own end while it is still running. The body carries on to its next co_await and
    // must not be resumed after it.
    Routine StopsItself() {
        co_await NextFrame();
        log.push_back("stopping");
        StopAllCoroutines();
        co_await NextFrame();
        log.push_back("never");
    }
    // Waits a frame first, so the exception comes out while the scheduler is resuming the routine
    // and not inside StartCoroutine.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};
}  // namespace

TEST(Routines, WaitsAreExactUnderTheSteppedClock) {
    SceneFixture scene;
    auto* r = scene.Create("A")->AddComponent<Runner>();
    r->StartCoroutine(r->Timed());
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));     // runs at once to its first wait
    scene.StepFrames(59);
    EXPECT_EQ(r->log.size(), 1u);
    scene.StepFrames(1);                                         // frame 60: exactly one second
    EXPECT_EQ(r->log.back(), "after 1s");
    // One frame adds two lines, because the end-of-frame wait is met in the same frame that ends
    // the NextFrame wait.
    scene.StepFrames(1);
    EXPECT_EQ(r->log.back(), "end of frame");                    // next frame, then its end
    EXPECT_EQ(r->log.size(), 4u);
}

TEST(Routines, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    SceneFixture scene;
    auto* r = scene.Create("A")->AddComponent<Runner>();
    r->StartCoroutine(r->Outer());
    EXPECT_EQ(r->log, (std::vector<std::string>{"inner"}));
    // The inner wait ends exactly here, and the outer routine goes on in the same frame without
    // losing one in between.
    scene.StepSeconds(0.5);
    EXPECT_EQ(r->log, (std::vector<std::string>{"inner", "inner done", "outer after inner"}));
}

TEST(Routines, StopOneStopAllAndDeactivationEndRoutines) {
    SceneFixture scene;
    GameObject* go = scene.Create("A");
    auto* r = go->AddComponent<Runner>();
    Coroutine c = r->StartCoroutine(r->Forever());
    scene.StepSeconds(1.0);
    EXPECT_EQ(r->log.size(), 4u);
    r->StopCoroutine(c);
    scene.StepSeconds(1.0);
    EXPECT_EQ(r->log.size(), 4u);

    r->StartCoroutine(r->Forever());
    // Switching the object back on does not restart what switching it off ended.
    go->SetActive(false);
    go->SetActive(true);
    scene.StepSeconds(1.0);
    EXPECT_EQ(r->log.size(), 4u);   // deactivation stopped it for good

    r->StartCoroutine(r->Forever());
    r->set_enabled(false);          // disabling the component does not stop routines
    scene.StepSeconds(0.5);
    // Two more ticks in half a second, on top of the four from the first part.
    EXPECT_EQ(r->log.size(), 6u);
    r->StopAllCoroutines();
    scene.StepSeconds(0.5);
    EXPECT_EQ(r->log.size(), 6u);
}

TEST(Routines, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
    SceneFixture scene;
    LogCapture capture;
    GameObject* go = scene.Create("A");
    auto* r = go->AddComponent<Runner>();
    go->SetActive(false);
    // A refused start returns an empty handle, which tests as false, and does not throw.
    Coroutine c = r->StartCoroutine(r->Forever());
    EXPECT_FALSE(c);
    EXPECT_TRUE(capture.Contains("inactive"));
}

TEST(Routines, DestroyingTheOwnerEndsItsRoutines) {
    SceneFixture scene;
    GameObject* go = scene.Create("A");
    auto* r = go->AddComponent<Runner>();
    r->StartCoroutine(r->Forever());
    Destroy(go);
    scene.StepSeconds(1.0);
    // Asks the scheduler rather than the log, since the log belonged to the destroyed component.
    EXPECT_EQ(RuntimeBookkeeping::scheduler().count(), 0u);
}

TEST(Routines, FixedStepRealtimeSelfStopAndErrors) {
    SceneFixture scene;
    LogCapture capture;
    auto* r = scene.Create("A")->AddComponent<Runner>();
    r->StartCoroutine(r->Fixed());
    // Frames of 0.02 seconds give the routine its three fixed steps in three frames.
    scene.StepFrames(3, 0.02);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "fixed"), 3);

    r->log.clear();
    // Stops scaled time before the routine starts, so an ordinary Wait would not finish. It is set
    // back to 1 for the parts below.
    Time::set_timeScale(0.0f);
    r->StartCoroutine(r->Realtime());
    scene.StepSeconds(1.0);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real"}));   // real time goes on at time scale 0
    Time::set_timeScale(1.0f);

    r->log.clear();
    r->StartCoroutine(r->StopsItself());
    scene.StepFrames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"stopping"}));

    r->StartCoroutine(r->Throws());
    scene.StepFrames(2);
    EXPECT_TRUE(capture.Contains("boom"));
    // The error is logged and the failed routine removed, so stepping can go on after it.
    EXPECT_EQ(RuntimeBookkeeping::scheduler().count(), 0u);
}

// The repeating call is first due at 1.0 and then every 0.5, so by two seconds it has run at 1.0,
// 1.5 and 2.0. The single call runs once at 2.0, after which its name no longer counts as pending.
TEST(TimedCalls, InvokeInvokeRepeatingAndCancel) {
    SceneFixture scene;
    GameObject* go = scene.Create("A");
    auto* r = go->AddComponent<Runner>();
    int once = 0, repeated = 0;
    r->Invoke("Once", [&] { ++once; }, 2.0f);
    r->InvokeRepeating("Tick", [&] { ++repeated; }, 1.0f, 0.5f);
    EXPECT_TRUE(r->IsInvoking("Once"));
    EXPECT_TRUE(r->IsInvoking("Tick"));
    EXPECT_FALSE(r->IsInvoking("Other"));
    scene.StepSeconds(1.0);
    EXPECT_EQ(repeated, 1);
    EXPECT_EQ(once, 0);
    scene.StepSeconds(1.0);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    EXPECT_FALSE(r->IsInvoking("Once"));
    r->CancelInvoke("Tick");
    scene.StepSeconds(1.0);
    EXPECT_EQ(repeated, 3);
    // Without a name this asks about any pending call, so it also shows that the single call has
    // been cleared.
    EXPECT_FALSE(r->IsInvoking());

    // Calls due while the object is inactive are skipped.
    r->Invoke("Hidden", [&] { ++once; }, 0.5f);
    // The call falls due halfway through the inactive second. The further second after switching
    // back on shows that it is dropped and not merely delayed.
    go->SetActive(false);
    scene.StepSeconds(1.0);
    go->SetActive(true);
    scene.StepSeconds(1.0);
    EXPECT_EQ(once, 1);
}
