/*
 * Checks how a scene becomes something to draw: camera matrices, culled and sorted draw lists, the
 * light and water that are found, fog, and bounds in world space. Small helpers fill the scene
 * with a tagged camera and coloured cubes, then the tests call MakeCameraView or
 * CollectRenderFrame and compare the result with positions worked out by hand. Objects and camera
 * settings have to be in place before those calls, since the view and the lists are worked out
 * during them. The fog test needs no scene and works on global settings instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WaveSurface.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldBounds.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
// CollectRenderFrame is handed no camera, so the tag set here marks the one it should use. With
// the default angles the camera looks along +z.
Camera* MakeMainCamera(const Vector3& position, const Vector3& euler = {0, 0, 0}) {
    GameObject* go = GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    go->transform()->set_position(position);
    go->transform()->set_eulerAngles(euler);
    return go->AddComponent<Camera>();
}

// Dividing by w gives screen positions from -1 to 1. The sign of w is lost in the division, so a
// point behind the camera can look as if it were in view; callers pass points in front or test w
// themselves.
Vector3 ToNdc(const Matrix4x4& viewProjection, const Vector3& world) {
    Vector4 clip = viewProjection * Vector4(world, 1);
    return Vector3(clip) / clip.w;
}

// The colour is written to the shared material, so this relies on each new cube having a material
// of its own. Otherwise the last colour set would apply to the earlier boxes too.
GameObject* Box(const char* name, const Vector3& position, const Vector4& color) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cube, name);
    go->transform()->set_position(position);
    go->GetComponent<MeshRenderer>()->sharedMaterial()->set_color(color);
    return go;
}
}  // namespace

TEST(RenderFrame, ForwardRightAndUpOfTheCameraLandOnTheRightPartsOfTheScreen) {
    SceneFixture scene;
    Camera* camera = MakeMainCamera({0, 0, 0});
    CameraView view = MakeCameraView(*camera, 16.0f / 9.0f);
    Vector3 ahead = ToNdc(view.viewProjection, {0, 0, 10});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    EXPECT_GT(ToNdc(view.viewProjection, {1, 0, 10}).x, 0);   // +x is to the right
    EXPECT_GT(ToNdc(view.viewProjection, {0, 1, 10}).y, 0);   // +y is up
    // Farther points get larger depth; points behind the camera have negative w.
    EXPECT_LT(ToNdc(view.viewProjection, {0, 0, 5}).z, ToNdc(view.viewProjection, {0, 0, 50}).z);
    // Tested on the undivided clip position, because ToNdc would hide the sign of w.
    EXPECT_LT((view.viewProjection * Vector4(0, 0, -5, 1)).w, 0);
    // The near and far planes map to the ends of the depth range.
    EXPECT_NEAR(ToNdc(view.viewProjection, {0, 0, camera->nearClipPlane}).z, -1, 1e-4f);
    EXPECT_NEAR(ToNdc(view.viewProjection, {0, 0, camera->farClipPlane}).z, 1, 1e-3f);
}

TEST(RenderFrame, TheViewFollowsTheCameraTurn) {
    SceneFixture scene;
    // Turned 90 degrees about y, the camera looks along +x; +z is then on its left.
    Camera* camera = MakeMainCamera({0, 1, 0}, {0, 90, 0});
    CameraView view = MakeCameraView(*camera, 1.0f);
    // The camera stands at height 1, so points with y = 1 are level with it and land on the middle
    // line of the screen.
    Vector3 ahead = ToNdc(view.viewProjection, {10, 1, 0});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    EXPECT_LT(ToNdc(view.viewProjection, {10, 1, 2}).x, 0);
    EXPECT_NEAR(view.forward.x, 1, 1e-5f);
}

TEST(RenderFrame, CollectsVisibleRenderersAndLeavesOutTheRest) {
    SceneFixture scene;
    Camera* camera = MakeMainCamera({0, 1, -10});
    Box("Seen", {0, 0, 0}, {1, 0, 0, 1});
    Box("Behind", {0, 0, -30}, {1, 0, 0, 1});
    Box("Disabled", {1, 0, 0}, {1, 0, 0, 1})->GetComponent<MeshRenderer>()->set_enabled(false);
    Box("Inactive", {2, 0, 0}, {1, 0, 0, 1})->SetActive(false);
    GameObject* hidden = Box("OtherLayer", {-1, 0, 0}, {1, 0, 0, 1});
    hidden->set_layer(9);
    // Clears bit 9 alone, which hides layer 9 and leaves layer 10 visible, so the far box is not
    // rejected by the mask.
    camera->cullingMask = ~(1u << 9);
    GameObject* far = Box("Far", {0, 0, 200}, {1, 0, 0, 1});
    far->set_layer(10);
    // The far box is about 210 units from the camera, well past this limit for its layer.
    camera->layerCullDistances[10] = 100;
    GameObject::Create("No Renderer");

    RenderFrame frame;
    CollectRenderFrame(frame, 16.0f / 9.0f);
    ASSERT_TRUE(frame.hasCamera);
    ASSERT_EQ(frame.opaque.size(), 1u);
    EXPECT_EQ(frame.opaque[0].mesh, PrimitiveMeshes::Cube().get());
    EXPECT_EQ(frame.opaque[0].color, Vector4(1, 0, 0, 1));
    // From the camera at (0, 1, -10) to the box at the origin is (0, -1, 10), a distance of about
    // 10.05.
    EXPECT_NEAR(frame.opaque[0].distance, glm::length(Vector3(0, -1, 10)), 1e-4f);
    // The disabled and inactive boxes are left out without being counted as culled.
    EXPECT_EQ(frame.culled, 3u);   // behind, other layer, too far
}

// Alpha decides the list: 0.5 goes to transparent and 1 to opaque. The glass boxes are 10 and 20
// units away and the nearer is created first, so keeping creation order would fail here.
TEST(RenderFrame, BlendedObjectsComeAfterInFarToNearOrder) {
    SceneFixture scene;
    MakeMainCamera({0, 0, -10});
    Box("Glass near", {0, 0, 0}, {1, 1, 1, 0.5f});
    Box("Solid", {0, 0, 5}, {1, 1, 1, 1});
    Box("Glass far", {0, 0, 10}, {1, 1, 1, 0.5f});
    RenderFrame frame;
    CollectRenderFrame(frame, 1.0f);
    ASSERT_EQ(frame.opaque.size(), 1u);
    ASSERT_EQ(frame.transparent.size(), 2u);
    EXPECT_GT(frame.transparent[0].distance, frame.transparent[1].distance);
}

TEST(RenderFrame, FindsTheSunAndTheWaterAndNeedsAMainCamera) {
    SceneFixture scene;
    RenderFrame frame;
    // A scene without a camera is a valid input that leaves hasCamera false. The same frame object
    // is then filled again below.
    CollectRenderFrame(frame, 1.0f);
    EXPECT_FALSE(frame.hasCamera);

    MakeMainCamera({0, 2, 0});
    GameObject* sunObject = GameObject::Create("Sun");
    sunObject->transform()->set_eulerAngles({50, -30, 0});
    auto* sun = sunObject->AddComponent<Light>();
    auto* water = GameObject::Create("Water")->AddComponent<WaveSurface>();
    CollectRenderFrame(frame, 1.0f);
    EXPECT_TRUE(frame.hasCamera);
    EXPECT_EQ(frame.sun, sun);
    EXPECT_LT(sun->direction().y, 0);   // pitched down: the light shines downwards
    ASSERT_EQ(frame.waterSurfaces.size(), 1u);
    EXPECT_EQ(frame.waterSurfaces[0], water);
}

// The last box surrounds the camera. Its centre has w = 0, yet half of the box lies ahead, so
// testing the centre alone would wrongly reject it.
TEST(RenderFrame, InFrustumRejectsBoxesOutsideTheView) {
    SceneFixture scene;
    Camera* camera = MakeMainCamera({0, 0, 0});
    CameraView view = MakeCameraView(*camera, 1.0f);
    struct Case { Vector3 center; bool seen; };
    for (const Case& c : {Case{{0, 0, 10}, true}, Case{{0, 0, -10}, false}, Case{{100, 0, 10}, false},
                          Case{{0, 0, 2000}, false}, Case{{0, 0, 0}, true}})
        EXPECT_EQ(InFrustum(view.viewProjection, Bounds(c.center, {1, 1, 1})), c.seen)
            << c.center.x << "," << c.center.y << "," << c.center.z;
}

// Fog settings are global and no fixture is used, so the test resets them at both ends to keep its
// values out of other tests. Linear fog at 60 gives (60 - 10) / (110 - 10) = 0.5 and is clamped to
// 0 and 1 outside that range. At distance 100 the density product is 1, where both exponential
// modes agree; at 50 the squared mode uses 0.5 * 0.5 = 0.25, which tells them apart.
TEST(RenderSettings, FogFactorFollowsTheModeAndIsZeroWhenOff) {
    RenderSettings::ResetToDefaults();
    EXPECT_EQ(RenderSettings::FogFactor(500), 0.0f);
    RenderSettings::set_fog(true);
    struct Case { FogMode mode; float distance; float factor; };
    RenderSettings::set_fogDensity(0.01f);
    RenderSettings::set_fogStartDistance(10);
    RenderSettings::set_fogEndDistance(110);
    const Case cases[] = {
        {FogMode::Linear, 0, 0},
        {FogMode::Linear, 60, 0.5f},
        {FogMode::Linear, 200, 1},
        {FogMode::Exponential, 100, 1 - std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 100, 1 - std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 50, 1 - std::exp(-0.25f)},
    };
    for (const Case& c : cases) {
        RenderSettings::set_fogMode(c.mode);
        EXPECT_NEAR(RenderSettings::FogFactor(c.distance), c.factor, 1e-5f) << int(c.mode) << " at " << c.distance;
    }
    RenderSettings::ResetToDefaults();
    EXPECT_FALSE(RenderSettings::fog());
}

TEST(RenderFrame, TransformBoundsEnclosesTheTurnedScaledAndMovedBox) {
    Bounds local({0, 0, 0}, {2, 1, 1});
    // Read from right to left: scaling makes the size (2, 3, 1), the quarter turn swaps x and z to
    // give (1, 3, 2), and the move comes last so that the centre ends at x = 5.
    Matrix4x4 m = glm::translate(Matrix4x4(1), Vector3(5, 0, 0)) * glm::mat4_cast(Quat::Euler(0, 90, 0)) *
                  glm::scale(Matrix4x4(1), Vector3(1, 3, 1));
    Bounds world = TransformBounds(m, local);
    EXPECT_NEAR(glm::length(world.center - Vector3(5, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(world.size() - Vector3(1, 3, 2)), 0, 1e-4f);
}

TEST(RenderFrame, DrawnPositionsAgreeWithTheCameraViewportConversion) {
    SceneFixture scene;
    // Set before aspect() is read, so that the view and the viewport conversion work with the same
    // screen shape.
    Screen::SetSize(1280, 720);
    Camera* camera = MakeMainCamera({2, 3, -4}, {20, 35, 0});
    camera->fieldOfView = 50;
    CameraView view = MakeCameraView(*camera, camera->aspect());
    for (const Vector3& p : {Vector3(2, 3, 10), Vector3(8, 0, 6), Vector3(-3, 5, 20), Vector3(4, 1, 0)}) {
        Vector3 viewport = camera->WorldToViewportPoint(p);
        // The comparison needs points in front of the camera, where the division by w keeps left
        // and right in place.
        ASSERT_GT(viewport.z, 0);
        Vector3 ndc = ToNdc(view.viewProjection, p);
        // Maps the -1 to 1 range onto the viewport's 0 to 1, so the screen centre 0 becomes 0.5.
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
    }
}

// Guards against a copy that has the right components but default values, which is why the
// settings are unusual numbers.
TEST(RenderFrame, LightsAndWaterSurfacesKeepTheirSettingsWhenInstantiated) {
    SceneFixture scene;
    GameObject* original = GameObject::Create("Water and Sun");
    auto* light = original->AddComponent<Light>();
    light->color = {1, 0.5f, 0.25f, 1};
    light->intensity = 1.7f;
    auto* water = original->AddComponent<WaveSurface>();
    water->color = {0.1f, 0.2f, 0.3f, 1};
    water->extent = 300;

    GameObject* copy = Instantiate(original);
    auto* copiedLight = copy->GetComponent<Light>();
    auto* copiedWater = copy->GetComponent<WaveSurface>();
    ASSERT_NE(copiedLight, nullptr);
    ASSERT_NE(copiedWater, nullptr);
    EXPECT_EQ(copiedLight->color, light->color);
    EXPECT_FLOAT_EQ(copiedLight->intensity, 1.7f);
    EXPECT_EQ(copiedWater->color, water->color);
    EXPECT_FLOAT_EQ(copiedWater->extent, 300.0f);
}
