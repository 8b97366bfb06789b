// The hook's and the rod's templates as the game registers them, and the ocean scene's flight
// point: the parts the tools find at run time are there, and the rod's animation lasts exactly
// as long as the rod waits for it.
#include <gtest/gtest.h>

#include "building/parts/Catenary.h"
#include "content/Content.h"
#include "content/tools/HookTemplates.h"
#include "content/tools/RodTemplates.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/SceneFixture.h"
#include "tools/CatchUpIndicator.h"
#include "tools/FishroadController.h"
#include "tools/FloatController.h"
#include "tools/HoockController.h"

using namespace engine;

namespace {

// Registers the game's content before each test, since Instantiate finds the templates by name. A
// failed registration stops the test and prints the reason.
struct ToolTemplates : ::testing::Test {
    testing_support::SceneFixture scene;
    LogCapture quiet{false};
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    }
};

TEST_F(ToolTemplates, TheHookFliesOnAKinematicBodyWithItsReelAndItsRopeToTheHand) {
    GameObject* go = Instantiate(content::kHookTemplate);
    ASSERT_NE(go, nullptr);
    auto* hook = go->GetComponent<HoockController>();
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->Priority(), EPriority::Secondary);
    EXPECT_EQ(hook->multButtonImage, "item_hook");
    EXPECT_TRUE(hook->clip);
    auto* body = go->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // A kinematic body is moved by code and not by forces, so physics does not pull the hook off
    // its flight.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NE(go->GetComponent<Collider>(), nullptr);
    auto* reel = go->GetComponent<AudioSource>();
    ASSERT_NE(reel, nullptr);
    EXPECT_TRUE(reel->clip);
    Catenary* rope = hook->cat.get();
    ASSERT_NE(rope, nullptr);
    // If the copy kept the template's reference, the rope's end would stay behind while this hook
    // flies.
    EXPECT_EQ(rope->p2.get(), go);   // the copy's own object, not the template's
}

TEST_F(ToolTemplates, TheRodsCastAndReelLastAsLongAsTheRodWaitsForThem) {
    GameObject* go = Instantiate(content::kRodTemplate);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->CompareTag("Fishing Rod"));
    auto* rod = go->GetComponent<FishroadController>();
    ASSERT_NE(rod, nullptr);
    ASSERT_TRUE(rod->_float);
    auto* floater = rod->_float->GetComponent<FloatController>();
    ASSERT_NE(floater, nullptr);
    // The link must lead to the rod of the same copy, or the float would report its landing to
    // another rod.
    EXPECT_EQ(floater->fishingRod.get(), rod);
    // As a trigger on a kinematic body the float notices what it touches without being pushed away
    // by it.
    EXPECT_TRUE(rod->_float->GetComponent<Collider>()->isTrigger());
    EXPECT_TRUE(rod->_float->GetComponent<Rigidbody>()->isKinematic());

    auto* animator = go->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    struct Case {
        const char* trigger;
        const char* state;
        float seconds;
    };
    // The order matters: the cast comes before the reel, as in play, and the reel is what brings
    // the animator back to Idle for the last check.
    const Case cases[] = {{"throw", "Throw", FishroadController::kCastSeconds},
                          {"back", "Back", FishroadController::kReelSeconds}};
    for (const Case& c : cases) {
        animator->SetTrigger(c.trigger);
        // A trigger takes effect when the animator next updates, so the state is read one frame
        // later.
        scene.StepFrames(1);
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName(c.state)) << c.trigger << " -> " << info.name;
        // The rod waits by its own constant and does not ask the animator, so a changed clip
        // length needs the same change in the constant.
        EXPECT_FLOAT_EQ(info.length, c.seconds) << c.state;
        // Stepping 0.05 s past the length shows that the state is left by itself, with no further
        // trigger.
        scene.StepSeconds(c.seconds + 0.05);
        EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.state)) << c.state;
    }
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(ToolTemplates, TheCatchIndicatorIsATapTargetOnLayerFourteen) {
    GameObject* go = Instantiate(content::kCatchIndicatorTemplate);
    ASSERT_NE(go, nullptr);
    // The layer is compared with the indicator's own constant, so the template and the code that
    // looks for taps cannot drift apart.
    EXPECT_EQ(go->layer(), CatchUpIndicator::kLayer);
    auto* indicator = go->GetComponent<CatchUpIndicator>();
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->checkZone);
    // A tap is found through physics, so without a collider the indicator could be seen but not
    // hit.
    EXPECT_NE(go->GetComponent<Collider>(), nullptr);
}

TEST_F(ToolTemplates, TheOceanSceneHoldsTheHooksFlightPointUnderTheRaft) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    scene.StepFrames(1);
    // The point is looked up by name. HookRodWorld creates one with the same name under its own
    // raft, so a rename has to be made in both places.
    GameObject* point = GameObject::Find("HoockThrow");
    ASSERT_NE(point, nullptr);
    ASSERT_NE(point->transform()->parent(), nullptr);
    const std::string& raft = point->transform()->parent()->gameObject()->name();
    // Either parent is accepted; what matters is that the point hangs under the raft and moves
    // with it.
    EXPECT_TRUE(raft == "Plot" || raft == "Raft") << raft;
}

}  // namespace
