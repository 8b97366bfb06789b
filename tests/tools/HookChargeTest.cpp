// The charge-and-release hook (Hoock) and the fish progress marker: the charge grows while held
// and is capped, the release throws along the right axis, a second release pulls it back, and
// back at the start the first release only re-arms the throw.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"
#include "tools/AnimatedFishProgressBar.h"
#include "tools/Hoock.h"

using namespace engine;

namespace {

// Walks one hook through its whole cycle, so every block starts from the state the one before it
// left. The holder set by Init is where the hook returns to.
TEST(HookCharge, HoldingChargesUpToTheMaximumAndTheReleaseThrowsAlongTheRightAxis) {
    testing_support::SceneFixture scene;
    GameObject* holder = scene.Create("Holder");
    holder->transform()->set_position({0, 2, 0});
    GameObject* go = scene.Create("Hoock", holder->transform());
    go->transform()->set_localPosition({0.5f, 0, 0});
    // Without gravity the velocity set by the release is not bent downwards.
    go->AddComponent<Rigidbody>()->set_useGravity(false);
    go->AddComponent<SphereCollider>()->set_radius(0.1f);
    auto* hook = go->AddComponent<Hoock>();
    GameObject* bar = scene.Create("Charge");
    auto* image = bar->AddComponent<Image>();
    hook->set_Multiple(image);
    hook->Init(holder->transform());
    EXPECT_TRUE(go->GetComponent<Rigidbody>()->isKinematic());
    scene.StepFrames(1);   // the charge grows by the frame time, which the first frame sets

    // One Action call stands for one frame of holding. The charge starts at 1 and grows by 12 a
    // second, so 60 frames give 13.
    for (int i = 0; i < 60; ++i) {
        hook->Action();
        scene.StepFrames(1);
    }
    EXPECT_NEAR(hook->_currentForce, 13.0f, 0.01f);
    // The bar shows the share of the range between 1 and 40: (13 - 1) / (40 - 1) = 12/39, about
    // 0.31.
    EXPECT_NEAR(image->fillAmount(), 12.0f / 39.0f, 0.01f);
    EXPECT_EQ(go->transform()->parent(), nullptr);
    // Four more seconds would add 48 and reach 61, so the value of 40 shows the cap at work.
    for (int i = 0; i < 240; ++i) {
        hook->Action();
        scene.StepFrames(1);
    }
    EXPECT_FLOAT_EQ(hook->_currentForce, 40.0f);

    hook->ActionUp();
    EXPECT_EQ(hook->_currentState, HoockState::Throwed);
    EXPECT_FALSE(bar->activeSelf());
    auto* body = go->GetComponent<Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    // The charge becomes the speed as it is: 40 units a second along the hook's own right axis.
    EXPECT_TRUE(Vec3::Equal(body->velocity(), go->transform()->right() * 40.0f));
    scene.StepSeconds(0.5);

    hook->ActionUp();
    EXPECT_EQ(hook->_currentState, HoockState::Getting);
    EXPECT_TRUE(body->isKinematic());
    // Action is also called while the hook returns. The limit of 30 seconds keeps a hook that
    // never docks from hanging the test.
    for (int i = 0; i < 60 * 30 && hook->_currentState != HoockState::Idle; ++i) {
        hook->Action();
        scene.StepFrames(1);
    }
    ASSERT_EQ(hook->_currentState, HoockState::Idle);
    EXPECT_EQ(go->transform()->parent(), holder->transform());
    // The return clears the flag and resets the charge to its minimum, which is why the next
    // release cannot throw.
    EXPECT_FALSE(hook->_canThrow);
    EXPECT_FLOAT_EQ(hook->_currentForce, hook->_minForce);

    // The first release after the return only re-arms; the next one throws.
    hook->ActionUp();
    EXPECT_EQ(hook->_currentState, HoockState::Idle);
    EXPECT_TRUE(hook->_canThrow);
    hook->ActionUp();
    EXPECT_EQ(hook->_currentState, HoockState::Throwed);
}

TEST(FishProgressBar, TheMarkerMovesBetweenItsBoundsAndReadsBackItsProgress) {
    testing_support::SceneFixture scene;
    GameObject* go = scene.Create("Bar");
    go->AddComponent<RectTransform>();
    GameObject* marker = scene.Create("Marker", go->transform());
    auto* rect = marker->AddComponent<RectTransform>();
    // The y of 7 is there to show that moving the marker changes x and leaves the height alone.
    rect->set_anchoredPosition({0, 7});
    auto* bar = go->AddComponent<AnimatedFishProgressBar>();
    bar->_progress = rect;
    // The bounds span 400 units, so a progress of 0.25 lies at -100 + 0.25 x 400 = 0.
    bar->_boards = {-100, 300};
    scene.StepFrames(1);
    struct Case {
        float value, x, reads;
    };
    // Values outside 0 to 1 are clamped: 1.5 stops at x 300 and reads back as 1, and -0.5 stops at
    // -100 and reads 0.
    const Case cases[] = {{0.0f, -100, 0.0f}, {0.25f, 0, 0.25f}, {1.0f, 300, 1.0f}, {1.5f, 300, 1.0f}, {-0.5f, -100, 0.0f}};
    for (const Case& c : cases) {
        bar->SetProgress(c.value);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, c.x) << c.value;
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 7.0f);
        EXPECT_FLOAT_EQ(bar->Progress(), c.reads) << c.value;
    }
    // Percent uses the same scale times 100: 50 is a progress of 0.5, so x is -100 + 200 = 100.
    bar->SetProgressPercent(50);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(bar->ProgressPercent(), 50);
}

}  // namespace
