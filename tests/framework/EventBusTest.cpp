/*
 * Drives the static Subscribe, Unsubscribe and OnEvent calls against a live scene and checks who
 * is called, in what order, and how the handler counts move as receivers sleep, wake or are
 * destroyed. Listener components append to one shared static log, so a test can read the order of
 * calls across several listeners from a single vector. Posts deliver before OnEvent returns, so
 * the log is read straight after them. Removals that finish at the end of a frame need a
 * StepFrames call before the counts are checked.
 */
#include <gtest/gtest.h>

#include "framework/events/EventManager.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventManagerHelper.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;
using Ext = EventManagerGameObjectExtension;

namespace {
// A subscriber that records each call into a shared log as "<label>:<param>".
class Listener : public Component {
public:
    static inline std::vector<std::string> calls;
    std::string label = "L";
    // Runs after this listener has logged its own call, so whatever a nested post logs comes later
    // in the list.
    std::function<void()> onCall;
    void Handle(Component*, const std::any& param) {
        // The type is compared first because any_cast by value throws on a mismatch. An empty
        // param, or one holding another type such as long or float, is logged as "-".
        std::string p = param.has_value() && param.type() == typeid(int) ? std::to_string(std::any_cast<int>(param)) : "-";
        calls.push_back(label + ":" + p);
        if (onCall) onCall();
    }
    void Other(Component*, const std::any&) { calls.push_back(label + ":other"); }
};

// Each listener gets an object of its own, so one can be deactivated or destroyed without touching
// the others.
Listener* MakeListener(SceneFixture& scene, const std::string& label) {
    auto* l = scene.Create(label)->AddComponent<Listener>();
    l->label = label;
    return l;
}
// Builds a new handler on each call. Subscribing with one H(a) and unsubscribing with another
// works only because handlers compare by target and method.
EventHandler H(Listener* l) { return EventHandler(l, &Listener::Handle); }

struct BusFixture : ::testing::Test {
    SceneFixture scene;
    // The log is static and outlives a test, so without this clear the first check would also see
    // calls made by earlier tests.
    BusFixture() { Listener::calls.clear(); }
    EventManager* bus() { return Ext::Bus(); }
    std::vector<std::string>& calls() { return Listener::calls; }
};
}  // namespace

TEST_F(BusFixture, HandlersEqualByTargetAndMethod) {
    auto* a = MakeListener(scene, "a");
    auto* b = MakeListener(scene, "b");
    EXPECT_EQ(H(a), H(a));
    EXPECT_NE(H(a), H(b));
    EXPECT_NE(H(a), EventHandler(a, &Listener::Other));
    // The two lambdas have different closure types, yet the handlers are equal: the target and the
    // name "x" decide, not the callable.
    EXPECT_EQ(EventHandler(a, "x", [](Component*, const std::any&) {}), EventHandler(a, "x", [](Component*, const std::any&) {}));
}

// One table for the subscribe / unsubscribe / post rules: each step acts on listeners a and b,
// then a post of "E" with param 1 must reach exactly the expected calls.
TEST_F(BusFixture, SubscribeUnsubscribePostTable) {
    // "expected" is the whole log of the post that follows the action, and "count" is the handler
    // count at that point. Whether the entry exists is derived from the count being above zero.
    struct Step { const char* action; std::vector<std::string> expected; size_t count; };
    const Step steps[] = {
        {"post", {}, 0},                                   // nobody subscribed: nothing happens
        {"sub a", {"a:1"}, 1},
        {"sub a", {"a:1", "a:1"}, 2},                      // twice: called twice
        {"unsub a", {"a:1"}, 1},                           // one unsubscribe removes one
        {"sub b", {"a:1", "b:1"}, 2},                      // registration order
        {"unsub-new a", {"b:1"}, 1},                       // a fresh equal handler removes it
        {"unsub a", {"b:1"}, 1},                           // not registered: nothing
        {"unsub b", {}, 0},                                // last one gone: the entry goes too
        {"sub b", {"b:1"}, 1},                             // and comes back with a subscribe
    };
    auto* a = MakeListener(scene, "a");
    auto* b = MakeListener(scene, "b");
    // The bus is not reset between rows, so each row builds on those before it: after two "sub a"
    // rows the count is 2, "unsub a" leaves 1, "sub b" makes it 2 again. Moving or inserting a row
    // changes what the later rows must expect.
    for (const auto& s : steps) {
        std::string act = s.action;
        if (act == "sub a") Ext::Subscribe(a, "E", H(a));
        if (act == "sub b") Ext::Subscribe(b, "E", H(b));
        if (act == "unsub a") Ext::Unsubscribe(a, "E", H(a));
        if (act == "unsub b") Ext::Unsubscribe(b, "E", H(b));
        if (act == "unsub-new a") Ext::Unsubscribe(a, "E", EventHandler(a, &Listener::Handle));
        scene.StepFrames(1);   // helpers removed by unsubscribes go at the end of the frame
        // Cleared after the frame step and just before the post, so the comparison sees this row's
        // calls alone.
        calls().clear();
        Ext::OnEvent(nullptr, "E", 1);
        EXPECT_EQ(calls(), s.expected) << "after " << act;
        EXPECT_EQ(bus()->HandlerCount("E"), s.count) << "after " << act;
        EXPECT_EQ(bus()->HasEntry("E"), s.count > 0) << "after " << act;
    }
}

TEST_F(BusFixture, NamesAreExactAndUnknownNamesDoNothing) {
    auto* a = MakeListener(scene, "a");
    Ext::Subscribe(a, "MULTIBUTTON_CLICK", H(a));
    Ext::OnEvent(nullptr, "multibutton_click", 1);
    Ext::OnEvent(nullptr, "ITEMDROPED", 1);
    EXPECT_TRUE(calls().empty());
    // Posting to a name without subscribers must not leave an empty entry behind.
    EXPECT_FALSE(bus()->HasEntry("ITEMDROPED"));
    Ext::OnEvent(nullptr, "MULTIBUTTON_CLICK", 1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a:1"}));
}

TEST_F(BusFixture, DeactivationSuspendsAndReactivationAppendsAtTheEnd) {
    auto* a = MakeListener(scene, "a");
    auto* b = MakeListener(scene, "b");
    Ext::Subscribe(a, "E", H(a));
    a->gameObject()->SetActive(false);
    // No frame step comes before this post: deactivating takes the handler off at once.
    Ext::OnEvent(nullptr, "E", 1);
    EXPECT_TRUE(calls().empty());
    Ext::Subscribe(b, "E", H(b));
    // Waking registers a again behind b, which subscribed in the meantime. a was first originally,
    // but the order is now b, a.
    a->gameObject()->SetActive(true);
    Ext::OnEvent(nullptr, "E", 1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"b:1", "a:1"}));
}

TEST_F(BusFixture, DestroyingTheReceiverRemovesAllItsRegistrations) {
    auto* a = MakeListener(scene, "a");
    Ext::Subscribe(a, "E", H(a));
    Ext::Subscribe(a, "F", H(a));
    Destroy(a->gameObject());
    // Destruction takes effect at the end of the frame, so the counts are only checked after this
    // step.
    scene.StepFrames(1);
    EXPECT_EQ(bus()->HandlerCount("E"), 0u);
    EXPECT_EQ(bus()->HandlerCount("F"), 0u);
}

TEST_F(BusFixture, TheSubscriptionCountAddsUpEveryNameAndFallsBackAsReceiversGo) {
    // The total spans all names, so the checks are relative to this starting value and do not
    // assume that the bus is empty.
    const size_t before = bus()->SubscriptionCount();
    auto* a = MakeListener(scene, "a");
    auto* b = MakeListener(scene, "b");
    Ext::Subscribe(a, "E", H(a));
    Ext::Subscribe(a, "F", H(a));
    Ext::Subscribe(b, "E", H(b));
    // Three registrations: a under "E", a under "F" and b under "E". The same handler under two
    // names counts twice.
    EXPECT_EQ(bus()->SubscriptionCount(), before + 3);
    Ext::Unsubscribe(b, "E", H(b));
    EXPECT_EQ(bus()->SubscriptionCount(), before + 2);
    // Suspended while inactive, so not counted until it wakes.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(bus()->SubscriptionCount(), before);
    a->gameObject()->SetActive(true);
    // Both of a's names return on waking. b's registration was unsubscribed rather than suspended,
    // so it stays away.
    EXPECT_EQ(bus()->SubscriptionCount(), before + 2);
    Destroy(a->gameObject());
    scene.StepFrames(1);
    EXPECT_EQ(bus()->SubscriptionCount(), before);
}

TEST_F(BusFixture, UnsubscribingOneOfTwoHandlersUnderOneNameKeepsTheOtherManaged) {
    auto* a = MakeListener(scene, "a");
    // Same target as H(a) but another method, so the unsubscribe has to match on the method to
    // release the right helper.
    EventHandler other(a, &Listener::Other);
    Ext::Subscribe(a, "E", H(a));
    Ext::Subscribe(a, "E", other);
    Ext::Unsubscribe(a, "E", other);
    scene.StepFrames(1);   // the released helper goes at the end of the frame
    // Each subscription put its own helper on the object: two were added and one was released.
    // This is an ASSERT because the next line dereferences the component.
    ASSERT_EQ(a->gameObject()->GetComponents<EventManagerHelper>().size(), 1u);
    EXPECT_EQ(a->gameObject()->GetComponent<EventManagerHelper>()->handler, H(a));
    Ext::OnEvent(nullptr, "E", 1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a:1"}));

    // The remaining handler still follows its receiver: suspended while inactive, back when
    // active, gone with it.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(bus()->HandlerCount("E"), 0u);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(bus()->HandlerCount("E"), 1u);
    Destroy(a->gameObject());
    scene.StepFrames(1);
    EXPECT_EQ(bus()->HandlerCount("E"), 0u);
}

TEST_F(BusFixture, SubscribingForAnInactiveReceiverRegistersTwiceOnceItWakes) {
    auto* a = MakeListener(scene, "a");
    // The order matters: a receiver that is active when it subscribes ends up with one
    // registration, while one that is asleep gets a second on waking.
    a->gameObject()->SetActive(false);
    Ext::Subscribe(a, "E", H(a));
    EXPECT_EQ(bus()->HandlerCount("E"), 1u);        // at once
    a->gameObject()->SetActive(true);
    EXPECT_EQ(bus()->HandlerCount("E"), 2u);        // the helper's first enable adds another
    // Deactivating removes just one of the two equal registrations, so the count goes from 2 to 1
    // and not to 0.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(bus()->HandlerCount("E"), 1u);        // still called while inactive
    a->gameObject()->SetActive(true);
    EXPECT_EQ(bus()->HandlerCount("E"), 2u);
    Destroy(a->gameObject());
    scene.StepFrames(1);
    EXPECT_EQ(bus()->HandlerCount("E"), 0u);        // disable and destroy remove both
}

TEST_F(BusFixture, FirstUseCreatesTheBusAndALaterDuplicateRemovesItself) {
    EventManager* first = bus();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "QuillmereEventSystem");
    auto* a = MakeListener(scene, "a");
    Ext::Subscribe(a, "E", H(a));

    GameObject* second = scene.Create("AnotherBus");
    second->AddComponent<EventManager>();
    scene.StepFrames(1);
    // Only the duplicate component goes. Its object stays, which is why the next line can still
    // ask for its scene.
    EXPECT_EQ(second->GetComponent<EventManager>(), nullptr);
    EXPECT_EQ(second->scene(), Runtime::Get().activeScene());    // not kept across scenes
    EXPECT_EQ(first->gameObject()->scene(), Runtime::Get().persistentScene());
    EXPECT_EQ(bus(), first);
    // The subscription made before the duplicate appeared must still be in place on the first bus.
    Ext::OnEvent(nullptr, "E", 3);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a:3"}));
}

TEST_F(BusFixture, AHandlerPostingAnotherEventSeesItDispatchedFirst) {
    auto* a = MakeListener(scene, "a");
    auto* b = MakeListener(scene, "b");
    auto* c = MakeListener(scene, "c");
    Ext::Subscribe(a, "Outer", H(a));
    Ext::Subscribe(b, "Outer", H(b));
    Ext::Subscribe(c, "Inner", H(c));
    // The nested post runs inside a's handler: a logs "a:1", c logs "c:2", and only then does the
    // outer walk go on to b.
    a->onCall = [] { Ext::OnEvent(nullptr, "Inner", 2); };
    Ext::OnEvent(nullptr, "Outer", 1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a:1", "c:2", "b:1"}));
}

TEST_F(BusFixture, ChangingTheListDuringItsDispatchStopsItWithAWarning) {
    // Must exist before the first post, since the warning is looked for in what it captured.
    LogCapture capture;
    auto* a = MakeListener(scene, "a");
    auto* b = MakeListener(scene, "b");
    auto* c = MakeListener(scene, "c");
    Ext::Subscribe(a, "E", H(a));
    Ext::Subscribe(b, "E", H(b));
    Ext::Subscribe(c, "E", H(c));
    // c is behind b in the list and has not been called yet when b removes it, so "c:1" must not
    // appear.
    b->onCall = [c] { Ext::Unsubscribe(c, "E", H(c)); };
    a->onCall = nullptr;
    // b unsubscribes c: the walk stops after b, and a later post reaches a and b normally.
    Ext::OnEvent(nullptr, "E", 1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a:1", "b:1"}));
    EXPECT_TRUE(capture.Contains("stopped early"));
    b->onCall = nullptr;
    calls().clear();
    Ext::OnEvent(nullptr, "E", 2);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a:2", "b:2"}));

    // a subscribing a new handler under the same name also stops the walk.
    calls().clear();
    auto* d = MakeListener(scene, "d");
    // The list is now a, b. Adding d ends the walk right after a, so neither d nor b is called,
    // although b was registered before the change.
    a->onCall = [d] { Ext::Subscribe(d, "E", H(d)); };
    Ext::OnEvent(nullptr, "E", 3);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a:3"}));
}

TEST_F(BusFixture, AHandlerRemovingTheLastEntryDuringDispatchIsSafe) {
    auto* a = MakeListener(scene, "a");
    Ext::Subscribe(a, "E", H(a));
    // a is the only handler, so this drops the whole "E" entry while its own dispatch is still
    // running. The post must still return normally, with the one call logged.
    a->onCall = [a] { Ext::Unsubscribe(a, "E", H(a)); };
    Ext::OnEvent(nullptr, "E", 1);
    EXPECT_FALSE(bus()->HasEntry("E"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"a:1"}));
}
