// Cameras: the main camera, the screen size, and rays and points between world and screen.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// The tag is set before the Camera is added, so the camera joins an object that is already tagged.
// With main false the tag is left alone.
Camera* MakeCamera(const std::string& name, const Vector3& at, const Vector3& euler, bool main = true) {
    auto* go = GameObject::Create(name);
    if (main) go->set_tag("MainCamera");
    go->transform()->set_position(at);
    go->transform()->set_eulerAngles(euler);
    return go->AddComponent<Camera>();
}

// Sets the screen size for one test and puts the headless size back afterwards.
struct ScreenSize {
    // The destructor returns to a fixed 1280 x 720, not to the size found on entry, so these are
    // not meant to be nested.
    ScreenSize(int w, int h) { Screen::SetSize(w, h); }
    ~ScreenSize() { Screen::SetSize(1280, 720); }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    SceneFixture scene;
    EXPECT_EQ(Camera::main(), nullptr);
    // Made first but untagged, to show that coming first is not enough without the tag.
    MakeCamera("Other", Vector3(0), Vector3(0), false);
    Camera* first = MakeCamera("First", Vector3(0), Vector3(0));
    Camera* second = MakeCamera("Second", Vector3(0), Vector3(0));
    EXPECT_EQ(Camera::main(), first);
    first->set_enabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// The main camera is kept between frames; every change that can make another camera the main
// one must show at once.
TEST(Camera, MainFollowsEveryChangeOfTheWorld) {
    SceneFixture scene;
    Camera* first = MakeCamera("First", Vector3(0), Vector3(0));
    Camera* second = MakeCamera("Second", Vector3(0), Vector3(0));
    GameObject* holder = scene.Create("Holder");
    GameObject* untagged = scene.Create("Untagged");
    untagged->AddComponent<Camera>();
    // Filled in by a later step. The lambdas capture it by reference, so they see the object once
    // it exists.
    GameObject* early = nullptr;
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::function<Camera*()> expected;
    };
    // Each step starts from the world the previous one left, so their order matters. What is
    // expected is a function because one of the cameras does not exist yet when this table is
    // built.
    const Step steps[] = {
        {"nothing changed", [] {}, [&] { return first; }},
        {"first retagged", [&] { first->gameObject()->set_tag("Untagged"); }, [&] { return second; }},
        {"another retagged", [&] { untagged->set_tag("MainCamera"); }, [&] { return second; }},
        {"first tagged again", [&] { first->gameObject()->set_tag("MainCamera"); }, [&] { return first; }},
        {"first moved below an inactive object",
         [&] {
             // The first camera stays enabled and tagged here; only its inactive parent rules it
             // out. As Holder comes after Second, activating it is not enough, and First wins
             // again only once Holder is moved to the front.
             holder->SetActive(false);
             first->transform()->SetParent(holder->transform());
         },
         [&] { return second; }},
        {"its parent activated, still after the second", [&] { holder->SetActive(true); }, [&] { return second; }},
        {"its parent moved to the front", [&] { holder->transform()->SetSiblingIndex(0); }, [&] { return first; }},
        {"a camera added to an earlier tagged object",
         [&] {
             // A tagged object without a camera must not count, even in front of all others.
             early = scene.Create("Early");
             early->set_tag("MainCamera");
             early->transform()->SetSiblingIndex(0);
         },
         [&] { return first; }},
        {"its camera added", [&] { early->AddComponent<Camera>(); }, [&] { return early->GetComponent<Camera>(); }},
        {"that object destroyed",
         [&] {
             // Destroying is deferred to the end of the frame, so without this frame the old
             // camera would still be the main one.
             Destroy(early);
             scene.StepFrames(1);
         },
         [&] { return first; }},
        {"first's camera destroyed",
         [&] {
             // This removes only the Camera component; its game object stays, still tagged.
             Destroy(first);
             scene.StepFrames(1);
         },
         [&] { return second; }},
    };
    for (const Step& step : steps) {
        // Asking for the main camera after each step leaves an answer behind that the next change
        // has to displace.
        step.apply();
        EXPECT_EQ(Camera::main(), step.expected()) << step.change;
    }
}

TEST(Camera, PixelSizeIsTheScreensSize) {
    SceneFixture scene;
    Camera* cam = MakeCamera("Main", Vector3(0), Vector3(0));
    {
        // The camera was made under the old size, so these values must be read from the screen
        // when asked. Leaving the block restores the size for the checks below.
        ScreenSize size(800, 600);
        EXPECT_EQ(cam->pixelWidth(), 800);
        EXPECT_EQ(cam->pixelHeight(), 600);
        EXPECT_NEAR(cam->aspect(), 800.0f / 600.0f, 1e-6f);
        EXPECT_NEAR(cam->ViewportToScreenPoint({1, 1, 0}).x, 800.0f, 1e-4f);
    }
    EXPECT_EQ(cam->pixelWidth(), 1280);
    EXPECT_EQ(cam->pixelHeight(), 720);
}

TEST(Camera, TheCentreRayLooksAlongTheCamerasForwardAxisFromTheNearPlane) {
    SceneFixture scene;
    ScreenSize size(1280, 720);
    Camera* cam = MakeCamera("Main", {1, 2, 3}, {20, 90, 0});
    Vector3 forward = cam->transform()->forward();
    // Both rays aim at the same spot: half of the viewport, and pixel 640, 360 of 1280 x 720.
    for (Ray ray : {cam->ViewportPointToRay({0.5f, 0.5f, 0}), cam->ScreenPointToRay({640, 360, 0})}) {
        ExpectNear(ray.direction, forward);
        ExpectNear(ray.origin, Vector3(1, 2, 3) + forward * cam->nearClipPlane);
    }
    // The top edge of the viewport lies half the vertical field of view above the centre.
    Ray top = cam->ViewportPointToRay({0.5f, 1.0f, 0});
    // The test leaves the field of view at its default, so 30 degrees here relies on a default of
    // 60.
    EXPECT_NEAR(Vec3::Angle(top.direction, forward), 30.0f, 1e-2f);
    // The angle has no sign; the dot product tells the top edge from the bottom one.
    EXPECT_GT(glm::dot(top.direction, cam->transform()->up()), 0.0f);
    Ray right = cam->ViewportPointToRay({1.0f, 0.5f, 0});
    EXPECT_GT(glm::dot(right.direction, cam->transform()->right()), 0.0f);
}

TEST(Camera, WorldAndScreenPointsConvertBothWays) {
    SceneFixture scene;
    ScreenSize size(1280, 720);
    Camera* cam = MakeCamera("Main", {0, 1, -10}, {10, 30, 0});
    for (Vector3 world : {Vector3(0, 0, 0), Vector3(2, 3, 1), Vector3(-1, 0.5f, -4)}) {
        Vector3 screen = cam->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0.0f);
        // The way back needs the depth that WorldToScreenPoint stored in z, since x and y alone
        // only fix a ray.
        ExpectNear(cam->ScreenToWorldPoint(screen), world);
        Vector3 viewport = cam->WorldToViewportPoint(world);
        // The tolerance is wider because pixel coordinates run into the hundreds, where float
        // rounding is coarser.
        ExpectNear(cam->ViewportToScreenPoint(viewport), screen, 1e-2f);
        // The ray through the screen point passes through the world point.
        Ray ray = cam->ScreenPointToRay(screen);
        // Projecting the offset onto the ray's direction gives the distance to the ray's closest
        // point, which equals the world point only if the ray passes through it.
        float along = glm::dot(world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), world);
    }
    Vector3 centre = cam->WorldToScreenPoint(cam->transform()->position() + cam->transform()->forward() * 7.0f);
    // z is the distance along the forward axis in world units, 7 here, not a depth scaled to 0..1.
    // It turns negative behind the camera.
    ExpectNear(centre, {640, 360, 7});
    EXPECT_LT(cam->WorldToScreenPoint(cam->transform()->position() - cam->transform()->forward()).z, 0.0f);
}
