/*
 * Checks a rope drawn as a hanging curve between two objects. Catenary::Points samples the curve,
 * BuildMesh puts one stretched shape between each pair of neighbouring points, and the component
 * repeats both every frame from the positions of p1 and p2. The first four tests call the static
 * functions directly, without a scene; the last runs the component through RopeScene. A single
 * point leaves no gap to fill, which is how unusable input ends up as an empty mesh and not as an
 * error.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "building/parts/Catenary.h"
#include "engine/Engine.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// The members are initialised with Create, which works because the SceneFixture base is built
// before them.
struct RopeScene : SceneFixture {
    GameObject* end1 = Create("End1");
    GameObject* end2 = Create("End2");
    GameObject* ropeObject = Create("Rope");
    Catenary* rope = nullptr;

    RopeScene(Vector3 a, Vector3 b) {
        end1->transform()->set_position(a);
        end2->transform()->set_position(b);
        ropeObject->AddComponent<MeshFilter>();
        ropeObject->AddComponent<MeshRenderer>();
        ropeObject->AddComponent<MeshCollider>();
        rope = ropeObject->AddComponent<Catenary>();
        // The ends are assigned only after AddComponent has returned, so the rope has to be given
        // them before the first StepFrames, when it first draws.
        rope->p1 = end1;
        rope->p2 = end2;
    }
    std::shared_ptr<Mesh> Drawn() const { return ropeObject->GetComponent<MeshFilter>()->sharedMesh; }
};

}  // namespace

TEST(Rope, OneMetreWithTheDefaultsHasElevenPointsAndSagsMostInTheMiddle) {
    // One metre at a spacing of 0.1 makes ten gaps and so eleven points, with index 5 in the
    // middle.
    auto points = Catenary::Points({0, 0, 0}, {1, 0, 0}, 0.1f, 10.0f);
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(points.front(), Vector3(0, 0, 0));
    EXPECT_EQ(points.back(), Vector3(1, 0, 0));
    // The curve is a cosh with parameter 10. Half the span is 0.5, and 0.5 / 10 = 0.05 is the
    // argument; cosh(0.05) is about 1.00125, so the middle hangs ten times 0.00125 below the ends.
    const float deepest = 10.0f * (std::cosh(0.05f) - 1.0f);   // about 0.0125
    EXPECT_NEAR(points[5].y, -deepest, 1e-6);
    EXPECT_NEAR(points[5].x, 0.5f, 1e-6);
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, 0.1f * float(i), 1e-5) << i;
        EXPECT_GE(points[i].y, points[5].y) << "no point hangs below the middle one";
        EXPECT_NEAR(points[i].y, points[points.size() - 1 - i].y, 1e-6) << "the curve is symmetric";
    }
    EXPECT_LT(points[1].y, 0.0f);
}

TEST(Rope, DegenerateInputsGiveOnePointAndAnEmptyMesh) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vector3 to;
        float resolution;
    } cases[] = {
        {"ends that coincide", {2, 1, 3}, 0.1f},
        {"zero spacing", {5, 1, 3}, 0.0f},
        {"negative spacing", {5, 1, 3}, -0.1f},
        {"spacing that is not a number", {5, 1, 3}, nan},
    };
    for (const Case& c : cases) {
        auto points = Catenary::Points({2, 1, 3}, c.to, c.resolution, 10.0f);
        ASSERT_EQ(points.size(), 1u) << c.what;
        // A division by a zero length or a zero spacing would show up here as an infinite or NaN
        // coordinate.
        for (const Vector3& p : points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.what;
        auto mesh = Catenary::BuildMesh(points, PrimitiveType::Cube, 0.02f, Matrix4x4(1.0f));
        EXPECT_EQ(mesh->vertexCount(), 0) << c.what;
        EXPECT_EQ(mesh->triangleCount(), 0) << c.what;
    }
}

TEST(Rope, AVeryFineSpacingIsBoundedAndStillReachesBothEnds) {
    // Taken literally this spacing asks for about 1e11 gaps, more than a 32-bit int can count. The
    // number of points stops at MaxPoints and the gaps widen to 100 / (MaxPoints - 1), so the rope
    // is still evenly spaced and not cut short.
    auto points = Catenary::Points({0, 0, 0}, {100, 0, 0}, 1e-9f, 10.0f);
    ASSERT_EQ(points.size(), size_t(Catenary::MaxPoints));
    EXPECT_EQ(points.back(), Vector3(100, 0, 0));
    EXPECT_NEAR(points[points.size() - 2].x, 100.0f - 100.0f / float(Catenary::MaxPoints - 1), 1e-3);
}

TEST(Rope, EachSegmentIsOneStretchedShapeFromPointToPoint) {
    struct Case {
        PrimitiveType shape, drawnAs;
    } cases[] = {
        {PrimitiveType::Cube, PrimitiveType::Cube},
        {PrimitiveType::Cylinder, PrimitiveType::Cylinder},
        {PrimitiveType::Capsule, PrimitiveType::Capsule},
        {PrimitiveType::Sphere, PrimitiveType::Sphere},
        {PrimitiveType::Plane, PrimitiveType::Cube},
        {PrimitiveType::Quad, PrimitiveType::Cube},
    };
    // A straight rope standing up the y axis, so each shape's extent along y is its segment.
    std::vector<Vector3> points = {{0, 0, 0}, {0, 0.5f, 0}, {0, 1.5f, 0}};
    for (const Case& c : cases) {
        const Mesh& unit = *PrimitiveMeshes::Get(c.drawnAs);
        auto mesh = Catenary::BuildMesh(points, c.shape, 0.02f, Matrix4x4(1.0f));
        const int per = unit.vertexCount();
        ASSERT_EQ(mesh->vertexCount(), 2 * per);
        ASSERT_EQ(mesh->triangleCount(), 2 * unit.triangleCount());
        // Both shapes share one vertex array, so the indices of the second must be shifted by the
        // vertex count of the first. Without the shift it would draw the first shape again.
        EXPECT_EQ(mesh->triangles()[unit.triangles().size()], unit.triangles()[0] + per) << "second shape's indices are offset";
        // Shape s owns the vertices from s * per up to (s + 1) * per. The first must span y from 0
        // to 0.5 and the second from 0.5 to 1.5, so each is scaled to its own segment, whatever
        // the size of the unit mesh.
        for (int s = 0; s < 2; ++s) {
            float lo = 1e9f, hi = -1e9f, wide = 0;
            for (int i = s * per; i < (s + 1) * per; ++i) {
                lo = std::min(lo, mesh->vertices()[size_t(i)].y);
                hi = std::max(hi, mesh->vertices()[size_t(i)].y);
                wide = std::max(wide, std::abs(mesh->vertices()[size_t(i)].x));
            }
            EXPECT_NEAR(lo, points[size_t(s)].y, 1e-5);
            EXPECT_NEAR(hi, points[size_t(s) + 1].y, 1e-5);
            // The largest x is half the width: 0.02 on either side of the axis makes 0.04 across.
            EXPECT_NEAR(wide, 0.02f, 1e-5) << "twice the radius across";
        }
    }
}

TEST(Rope, EveryFrameTheRopeObjectSitsMidwayAndDrawsAndCollidesWithTheNewMesh) {
    RopeScene scene({1, 2, 0}, {1, 2, 4});
    scene.StepFrames(1);
    EXPECT_NEAR(Vec3::Distance(scene.ropeObject->transform()->position(), {1, 2, 2}), 0.0f, 1e-5);
    auto mesh = scene.Drawn();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, "Marrowline");
    // The ends are 4 apart and the default spacing is 0.1, which gives 40 segments, each drawn as
    // a cube by default.
    EXPECT_EQ(mesh->vertexCount(), 40 * PrimitiveMeshes::Cube()->vertexCount());
    EXPECT_EQ(scene.ropeObject->GetComponent<MeshCollider>()->sharedMesh(), mesh);
    // In the rope's own space the ends lie 2 units either side of the origin.
    EXPECT_NEAR(mesh->bounds().min().z, -2.0f, 0.01);
    EXPECT_NEAR(mesh->bounds().max().z, 2.0f, 0.01);

    scene.end2->transform()->set_position({1, 2, 1});
    scene.StepFrames(1);
    // The old mesh is still held by the local pointer, so its address cannot be reused and a
    // different pointer really means a new mesh.
    EXPECT_NE(scene.Drawn(), mesh) << "a new mesh each frame";
    EXPECT_EQ(scene.Drawn()->vertexCount(), 10 * PrimitiveMeshes::Cube()->vertexCount());

    scene.end2->transform()->set_position({1, 2, 0});
    scene.StepFrames(1);
    // With the ends together the filter still gets a mesh, only an empty one, so the rope drawn in
    // the previous frame does not linger.
    EXPECT_EQ(scene.Drawn()->vertexCount(), 0);
}
