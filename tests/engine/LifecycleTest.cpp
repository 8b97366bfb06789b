/*
 * Drives the engine's frame loop by hand and checks when components, scenes and systems get their
 * turn. Most tests create objects in a SceneFixture, step a number of frames or seconds, then
 * compare counters or the journal. That journal is one shared list in which LifecycleRecorder
 * writes entries such as "R:Awake", and the tests rely on it being empty when they begin. Later
 * groups look at lookups, scene loading, which frame passes a component joins, the order of engine
 * systems and layer callbacks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Prefab.h"
#include "engine/core/RuntimeBookkeeping.h"
#include "engine/particles/ParticleSimulation.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::LifecycleRecorder;
using testing_support::SceneFixture;

namespace {
// Returns the journal itself by reference, so J().clear() really empties it between the steps of a
// test.
std::vector<std::string>& J() { return LifecycleRecorder::Journal(); }
using Words = std::vector<std::string>;

// Records which phase ran in which order within one frame.
class PhaseOrder : public Component {
public:
    // Static, so it is shared by all instances and outlives the scene; a test clears it before
    // stepping.
    static inline std::vector<std::string> seen;
    void FixedUpdate() override { seen.push_back("Fixed"); }
    void Update() override { seen.push_back("Update"); }
    void LateUpdate() override { seen.push_back("Late"); }
    void OnGUI() override { seen.push_back("GUI"); }
};
}  // namespace

TEST(Lifecycle, ComponentOnActiveObjectAwakesAndEnablesAtOnceAndStartsBeforeFirstUpdate) {
    SceneFixture scene;
    auto* r = scene.Create("A")->AddComponent<LifecycleRecorder>();
    // The parentheses around Words{...} are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(J(), (Words{"R:Awake", "R:OnEnable"}));
    EXPECT_EQ(r->updates, 0);
    scene.StepFrames(1);
    // Start is held back until the first frame and runs once. The same frame also delivers the
    // first Update, so the counter is already 1.
    EXPECT_EQ(J(), (Words{"R:Awake", "R:OnEnable", "R:Start"}));
    EXPECT_EQ(r->updates, 1);
    scene.StepFrames(2);
    EXPECT_EQ(r->updates, 3);
    EXPECT_EQ(r->lateUpdates, 3);
}

TEST(Lifecycle, FramePhasesRunInEngineOrder) {
    SceneFixture scene;
    scene.Create("A")->AddComponent<PhaseOrder>();
    PhaseOrder::seen.clear();
    // Fixed steps come 50 to the second, so a frame of 0.02 s holds exactly one of them and
    // "Fixed" appears once.
    scene.StepFrames(1, 0.02);
    EXPECT_EQ(PhaseOrder::seen, (Words{"Fixed", "Update", "Late", "GUI"}));
}

TEST(Lifecycle, FixedUpdateRunsAtTheFixedRateWhateverTheFrameRate) {
    SceneFixture scene;
    auto* r = scene.Create("A")->AddComponent<LifecycleRecorder>();
    // Sixty short frames share 50 fixed steps, so some frames get none.
    scene.StepSeconds(1.0, 1.0 / 60.0);
    EXPECT_EQ(r->fixedUpdates, 50);
    EXPECT_EQ(r->updates, 60);
    r->fixedUpdates = 0;
    // At 25 frames a second each frame lasts 0.04 s, which is two fixed steps of 0.02 s: 25 frames
    // times 2 gives 50 again.
    scene.StepSeconds(1.0, 1.0 / 25.0);
    EXPECT_EQ(r->fixedUpdates, 50);
}

TEST(Lifecycle, ObjectsBuiltWithActivationHeldBackAwakeAfterTheHierarchyExists) {
    SceneFixture scene;
    // From here until the matching End call, AddComponent does not run Awake. That leaves time to
    // set each label, which is why the journal later shows "root:" and "child:" rather than the
    // default "R:".
    RuntimeBookkeeping::BeginDeferredActivation();
    GameObject* root = scene.Create("Root");
    root->AddComponent<LifecycleRecorder>()->label = "root";
    GameObject* child = scene.Create("Child", root->transform());
    child->AddComponent<LifecycleRecorder>()->label = "child";
    EXPECT_TRUE(J().empty());
    // Only the root is passed; the child is reached through the hierarchy. Each object gets Awake
    // and OnEnable together before its child's turn, so the calls are not grouped by kind.
    RuntimeBookkeeping::EndDeferredActivation({root});
    EXPECT_EQ(J(), (Words{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndLeavesHandlesEmpty) {
    SceneFixture scene;
    GameObject* go = scene.Create("Doomed");
    auto* r = go->AddComponent<LifecycleRecorder>();
    Ref<GameObject> handle(go);
    Ref<LifecycleRecorder> compHandle(r);
    scene.StepFrames(1);
    J().clear();

    // Only marks the object. It can still be found and read until the end of the next stepped
    // frame, when OnDisable and OnDestroy run and both handles, to the object and to its
    // component, become empty.
    Destroy(go);
    EXPECT_TRUE(handle);                      // still readable this frame
    EXPECT_TRUE(go->isBeingDestroyed());
    EXPECT_EQ(GameObject::Find("Doomed"), go);
    scene.StepFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(compHandle);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(J(), (Words{"R:OnDisable", "R:OnDestroy"}));
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
}

TEST(Lifecycle, DestroyWithDelayWaitsThatManySeconds) {
    SceneFixture scene;
    Ref<GameObject> handle(scene.Create("Later"));
    Destroy(handle.get(), 1.0f);
    // The mark is set only when the delay has run out, so a waiting object does not yet count as
    // being destroyed.
    EXPECT_FALSE(handle->isBeingDestroyed());
    scene.StepSeconds(0.9);
    EXPECT_TRUE(handle);
    // 0.9 s plus 0.15 s makes 1.05 s, just past the delay of 1 s.
    scene.StepSeconds(0.15);
    EXPECT_FALSE(handle);
}

TEST(Lifecycle, DestroyingAParentDestroysItsChildrenAndAStaleSlotIsNeverRevived) {
    SceneFixture scene;
    GameObject* parent = scene.Create("P");
    Ref<GameObject> child(scene.Create("C", parent->transform()));
    Destroy(parent);
    scene.StepFrames(1);
    EXPECT_FALSE(child);
    // New objects reuse slots, but an old handle never reads as the newcomer.
    for (int i = 0; i < 10; ++i) scene.Create("new");
    // Ten new objects had the chance to take over the freed slots, so a handle that compared the
    // slot alone could read as one of them here.
    EXPECT_FALSE(child);
}

TEST(Lifecycle, DestroyingAComponentLeavesTheObject) {
    SceneFixture scene;
    GameObject* go = scene.Create("A");
    auto* r = go->AddComponent<LifecycleRecorder>();
    Destroy(r);
    EXPECT_TRUE(r->isBeingDestroyed());
    // The component was marked before its first frame, so this step removes it without calling
    // Start. Its earlier OnEnable is still matched by an OnDisable before OnDestroy.
    scene.StepFrames(1);
    EXPECT_EQ(go->GetComponent<LifecycleRecorder>(), nullptr);
    EXPECT_EQ(J(), (Words{"R:Awake", "R:OnEnable", "R:OnDisable", "R:OnDestroy"}));  // never started
}

TEST(Lifecycle, SetActiveDisablesComponentsOfTheWholeSubtreeAndReenablesThem) {
    SceneFixture scene;
    GameObject* parent = scene.Create("P");
    auto* a = parent->AddComponent<LifecycleRecorder>();
    a->label = "p";
    GameObject* child = scene.Create("C", parent->transform());
    auto* b = child->AddComponent<LifecycleRecorder>();
    b->label = "c";
    scene.StepFrames(1);
    J().clear();

    parent->SetActive(false);
    // activeInHierarchy takes the parents into account, while activeSelf is the child's own
    // switch, which the parent's SetActive leaves alone.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(J(), (Words{"p:OnDisable", "c:OnDisable"}));
    int before = b->updates;
    scene.StepFrames(3);
    EXPECT_EQ(b->updates, before);
    EXPECT_EQ(GameObject::Find("C"), nullptr);      // inactive objects are not found

    J().clear();
    parent->SetActive(true);
    EXPECT_EQ(J(), (Words{"p:OnEnable", "c:OnEnable"}));   // no second Awake or Start
    scene.StepFrames(1);
    // Exactly one more: updates resume with the next frame, and the three frames spent inactive
    // are not made up.
    EXPECT_EQ(b->updates, before + 1);
}

TEST(Lifecycle, ComponentOnInactiveObjectAwakesOnlyWhenItFirstBecomesActive) {
    SceneFixture scene;
    GameObject* go = scene.Create("A");
    go->SetActive(false);
    go->AddComponent<LifecycleRecorder>();
    scene.StepFrames(2);
    EXPECT_TRUE(J().empty());
    // Both callbacks that were held back come now, in the usual order, and Start follows in the
    // next frame.
    go->SetActive(true);
    scene.StepFrames(1);
    EXPECT_EQ(J(), (Words{"R:Awake", "R:OnEnable", "R:Start"}));
}

TEST(Lifecycle, DisabledComponentWaitsForItsStartUntilEnabled) {
    SceneFixture scene;
    auto* r = scene.Create("A")->AddComponent<LifecycleRecorder>();
    // The object is active, so Awake and OnEnable already ran in AddComponent. Disabling now comes
    // before the first frame, which leaves Start pending for as long as the component stays
    // disabled.
    r->set_enabled(false);
    scene.StepFrames(2);
    EXPECT_EQ(J(), (Words{"R:Awake", "R:OnEnable", "R:OnDisable"}));
    EXPECT_EQ(r->updates, 0);
    r->set_enabled(true);
    scene.StepFrames(1);
    // Only the last entry is checked, because enabling adds to the journal before Start does.
    EXPECT_EQ(J().back(), "R:Start");
    EXPECT_EQ(r->updates, 1);
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDeactivates) {
    SceneFixture scene;
    GameObject* hidden = scene.Create("Hidden");
    hidden->SetActive(false);
    GameObject* go = scene.Create("A");
    go->AddComponent<LifecycleRecorder>();
    J().clear();
    // Changing the parent is enough to trigger OnDisable; the journal is checked without stepping
    // a frame.
    go->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_EQ(J(), (Words{"R:OnDisable"}));
}

TEST(Find, ByNameTagAndTypeSeeActiveObjectsOnly) {
    SceneFixture scene;
    GameObject* a = scene.Create("Alpha");
    a->set_tag("Player");
    a->AddComponent<LifecycleRecorder>();
    GameObject* b = scene.Create("Beta", a->transform());
    b->AddComponent<LifecycleRecorder>();
    EXPECT_EQ(GameObject::Find("Beta"), b);
    EXPECT_EQ(GameObject::Find("Alpha/Beta"), b);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(FindObjectsOfType<LifecycleRecorder>().size(), 2u);
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("Beta"), nullptr);
    EXPECT_EQ(FindObjectsOfType<LifecycleRecorder>().size(), 1u);
    // Passing true counts inactive objects as well, which brings Beta's recorder back: 1 becomes
    // 2.
    EXPECT_EQ(FindObjectsOfType<LifecycleRecorder>(true).size(), 2u);
    EXPECT_EQ(a->transform()->Find("Beta"), b->transform());   // Transform.Find sees inactive children
}

namespace {
// Not derived from Component, so a lookup by this type has to test what each component really is,
// not its registered class alone.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};
class Greeter : public Component, public IGreeter {
public:
    int Greet() override { return 7; }
};
}  // namespace

TEST(Find, GetComponentWorksForInterfacesInChildrenAndParents) {
    SceneFixture scene;
    GameObject* root = scene.Create("Root");
    GameObject* mid = scene.Create("Mid", root->transform());
    GameObject* leaf = scene.Create("Leaf", mid->transform());
    mid->AddComponent<Greeter>();
    // GetComponent looks at the object itself only. The other two forms search further: downwards
    // from the root, and upwards from the leaf.
    EXPECT_EQ(root->GetComponent<IGreeter>(), nullptr);
    ASSERT_NE(root->GetComponentInChildren<IGreeter>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<IGreeter>()->Greet(), 7);
    EXPECT_NE(leaf->GetComponentInParent<IGreeter>(), nullptr);
    // Made from an interface pointer, this handle must still notice when the object that carries
    // the Greeter is destroyed.
    Ref<IGreeter> handle(mid->GetComponent<IGreeter>());
    EXPECT_EQ(handle->Greet(), 7);
    Destroy(mid);
    scene.StepFrames(1);
    EXPECT_FALSE(handle);
}

TEST(Scenes, LoadingReplacesTheSceneAndKeepsSurvivors) {
    SceneFixture scene;
    SceneManager::Register("First", 0, [] { GameObject::Create("FirstThing"); });
    SceneManager::Register("Second", 1, [] {
        GameObject::Create("SecondThing")->AddComponent<LifecycleRecorder>();
    });
    int loads = 0;
    int id = SceneManager::AddSceneLoadedListener([&](const std::string&) { ++loads; });
    // Takes effect at once, so the next lines can already find the scene's object. LoadScene below
    // only takes note of the request and leaves the switch to the end of the frame.
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    GameObject* keeper = GameObject::Create("Keeper");
    // Without this the keeper would go away with the first scene, as FirstThing does.
    DontDestroyOnLoad(keeper);
    Ref<GameObject> first(GameObject::Find("FirstThing"));
    ASSERT_TRUE(first);

    ASSERT_TRUE(SceneManager::LoadScene(1));
    EXPECT_TRUE(first);                   // applies at the end of the frame
    scene.StepFrames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("SecondThing"), nullptr);
    // One call for "First" and one for "Second".
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // The listener refers to the local counter, so it must be gone before this function returns.
    SceneManager::RemoveSceneLoadedListener(id);
    SceneManager::ClearRegistrations();
}

TEST(Scenes, AsyncLoadReportsProgressAndWaitsForActivation) {
    SceneFixture scene;
    SceneManager::Register("Big", 5, [] { GameObject::Create("BigThing"); });
    auto op = SceneManager::LoadSceneAsync("Big");
    ASSERT_TRUE(op);
    // Holds the load just short of its end: progress climbs to 0.9 and stays there, with isDone
    // false, until this is set back to true.
    op->allowSceneActivation = false;
    // Lies below any real progress, so the first comparison passes even when progress is still 0.
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        scene.StepFrames(1);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    scene.StepFrames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    // This is the build index given to Register, not a position in the list of scenes: only one
    // scene is registered here, yet the index is 5.
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 5);
    SceneManager::ClearRegistrations();
}

// ---- frame passes ------------------------------------------------------------------------

namespace {
// Calls the base version after its own work, as a subclass of a game base class would.
class CallsBaseUpdate : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        // The qualified name calls Component's own version directly. That version must do nothing
        // that takes the component out of the Update pass.
        Component::Update();
    }
};

// Has no frame method at all.
class NoFrameMethods : public Component {
public:
    int value = 0;
};

// The frame method comes from a game base class, not from the class that is added.
class CountingBase : public Component {
public:
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};
// Declares nothing itself, so a check for overrides has to notice the one inherited from
// CountingBase.
class InheritsLateUpdate : public CountingBase {};

// Notes how many components each pass holds while the Update pass runs.
class PassProbe : public Component {
public:
    size_t fixedSeen = 0, updateSeen = 0, lateSeen = 0, guiSeen = 0;
    // Each Update overwrites the four counts, so they describe the latest frame.
    void Update() override {
        Runtime& rt = Runtime::Get();
        fixedSeen = rt.passSize(Phase::FixedUpdate);
        updateSeen = rt.passSize(Phase::Update);
        lateSeen = rt.passSize(Phase::LateUpdate);
        guiSeen = rt.passSize(Phase::OnGUI);
    }
};
}  // namespace

TEST(FramePasses, AComponentThatCallsTheBaseUpdateKeepsGettingItsUpdate) {
    SceneFixture scene;
    auto* c = scene.Create("A")->AddComponent<CallsBaseUpdate>();
    scene.StepFrames(3);
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(Runtime::Get().passSize(Phase::Update), 1u);
}

TEST(FramePasses, AComponentJoinsOnlyThePassesItsClassOverridesFromItsFirstFrame) {
    SceneFixture scene;
    // The probe goes first, so it counts the passes before anyone else of the frame ran.
    auto* probe = scene.Create("Probe")->AddComponent<PassProbe>();
    scene.Create("Plain")->AddComponent<NoFrameMethods>();
    scene.Create("Recorder")->AddComponent<LifecycleRecorder>();   // FixedUpdate, Update, LateUpdate
    auto* inherited = scene.Create("Inherited")->AddComponent<InheritsLateUpdate>();
    // One frame is enough, as the probe samples the passes during it. A component that joined a
    // pass only after its first frame would be missing from the counts.
    scene.StepFrames(1, 0.02);
    EXPECT_EQ(probe->fixedSeen, 1u);    // the recorder
    EXPECT_EQ(probe->updateSeen, 2u);   // the probe and the recorder
    EXPECT_EQ(probe->lateSeen, 2u);     // the recorder and the inherited LateUpdate
    EXPECT_EQ(probe->guiSeen, 0u);      // nobody draws; transforms join no pass either
    EXPECT_EQ(inherited->lateUpdates, 1);
}

TEST(FramePasses, CopiesJoinTheSamePassesAsTheirOriginals) {
    SceneFixture scene;
    GameObject* original = scene.Create("Original");
    original->AddComponent<CallsBaseUpdate>();
    original->AddComponent<NoFrameMethods>();
    original->AddComponent<InheritsLateUpdate>();
    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    scene.StepFrames(2);
    // The copy was made before any frame ran, so its counter began at 0 and both frames count.
    EXPECT_EQ(copy->GetComponent<CallsBaseUpdate>()->updates, 2);
    EXPECT_EQ(copy->GetComponent<InheritsLateUpdate>()->lateUpdates, 2);
    // The original and its copy. NoFrameMethods adds nothing on either object.
    EXPECT_EQ(Runtime::Get().passSize(Phase::Update), 2u);
    EXPECT_EQ(Runtime::Get().passSize(Phase::LateUpdate), 2u);
    EXPECT_EQ(Runtime::Get().passSize(Phase::FixedUpdate), 0u);
}

// ---- engine systems ----------------------------------------------------------------------

namespace {
class CountingHook final : public EngineSystem {
public:
    int frames = 0;
    void OnEndOfFrame() override { ++frames; }
    // RemoveSystem must accept a system that is no longer listed: when the test passes, it has
    // already removed the hook itself and this is the second call.
    ~CountingHook() override { Runtime::Get().RemoveSystem(this); }   // even when a check failed
};
}  // namespace

TEST(EngineSystems, EverySystemIsInTheFrameLoopFromTheStartInItsFixedOrder) {
    SceneFixture scene;
    // A snapshot by value, so later changes to the runtime's list cannot alter it.
    const std::vector<EngineSystem*> before = Runtime::Get().systems();
    // Using a system for the first time must not change the list.
    EngineSystem* animation = &AnimationSystem::Get();
    EngineSystem* particles = &ParticleSimulation::Get();
    EngineSystem* audio = &AudioSystem::Get();
    EXPECT_EQ(Runtime::Get().systems(), before);
    // Gives a system's position in the snapshot, or the list's size when it is absent. The chain
    // animation < particles < audio < size thus also proves that all three are present.
    auto at = [&](EngineSystem* s) { return std::find(before.begin(), before.end(), s) - before.begin(); };
    ASSERT_LT(at(audio), static_cast<long>(before.size()));
    EXPECT_LT(at(animation), at(particles));
    EXPECT_LT(at(particles), at(audio));
}

TEST(EngineSystems, HooksFromOutsideTheEngineRunAfterItsSystemsUntilRemoved) {
    // Declared before the scene, so it is destroyed after it: locals go in reverse order.
    CountingHook hook;
    SceneFixture scene;
    Runtime& rt = Runtime::Get();
    const size_t engineSystems = rt.systems().size();
    rt.AddSystem(&hook);
    // Adding the same hook again is ignored. The size grows by one, and two frames give two calls
    // rather than four.
    rt.AddSystem(&hook);
    ASSERT_EQ(rt.systems().size(), engineSystems + 1);
    EXPECT_EQ(rt.systems().back(), &hook);
    scene.StepFrames(2);
    rt.RemoveSystem(&hook);
    scene.StepFrames(1);
    EXPECT_EQ(hook.frames, 2);
    EXPECT_EQ(rt.systems().size(), engineSystems);
}

namespace {
// Counts layer changes, and may insist on a layer of its own.
class LayerWatcher : public Component {
public:
    int changes = 0;
    int insistOn = -1;
    void OnLayerChanged() override {
        ++changes;
        // Calls back into OnLayerChanged when the layer differs, and ends because setting the
        // current layer is no change. With insistOn 5, set_layer(7) raises changes from 1 to 2,
        // the nested set_layer(5) raises it to 3, and the innermost set_layer(5) does nothing.
        if (insistOn >= 0) gameObject()->set_layer(insistOn);
    }
};
}  // namespace

TEST(LayerChanges, ComponentsHearEachRealChangeAtOnceAndMayTakeItBack) {
    SceneFixture scene;
    auto* go = GameObject::Create("Watched");
    auto* watcher = go->AddComponent<LayerWatcher>();
    go->set_layer(0);   // no change
    EXPECT_EQ(watcher->changes, 0);
    go->set_layer(5);
    EXPECT_EQ(watcher->changes, 1);
    go->set_layer(40);   // refused
    EXPECT_EQ(watcher->changes, 1);

    watcher->insistOn = 5;
    go->set_layer(7);
    EXPECT_EQ(go->layer(), 5);
    EXPECT_EQ(watcher->changes, 3);   // the change to 7, then its own change back
}
