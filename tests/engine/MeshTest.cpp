/*
 * Checks mesh data: computed normals, bounds, validation of triangle lists, version counting and
 * the built-in primitive shapes. Most tests fill a small Mesh with hand-picked vertices whose
 * results can be worked out on paper. The convention behind them is that a triangle's corners run
 * clockwise as seen from its front, so the cross product of its edges points towards the viewer.
 * ExpectOutwardFacing applies the same rule to each primitive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"

using namespace engine;

namespace {
bool Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) { return glm::length(a - b) < eps; }

// Every triangle's face normal must agree with its corners' normals: that is what makes the
// front faces the outside ones once the renderer culls back faces.
void ExpectOutwardFacing(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& t = mesh.triangles();
    ASSERT_EQ(n.size(), v.size()) << mesh.name;
    for (size_t i = 0; i < t.size(); i += 3) {
        // For corners (-1,-1,0), (-1,1,0), (1,1,0) the edges are (0,2,0) and (2,2,0), and their
        // cross product is (0,0,-4): the face looks towards -z.
        Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // A triangle with no area, such as one with two corners in the same place, has no
        // direction to compare.
        if (glm::length(face) < 1e-9f) continue;
        // The sum of the corner normals needs no scaling, as only the sign of the dot product
        // matters.
        EXPECT_GT(glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0.0f)
            << mesh.name << " triangle " << i / 3 << " faces inwards";
    }
}
}  // namespace

TEST(Mesh, RecalculateNormalsOfAQuadPointTowardsTheViewerInFront) {
    Mesh quad("quad");
    // Clockwise as seen from a camera at -z looking along +z: bottom-left, top-left, top-right.
    quad.set_vertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    ASSERT_TRUE(quad.set_triangles({0, 1, 2, 0, 2, 3}));
    quad.RecalculateNormals();
    ASSERT_EQ(quad.normals().size(), 4u);
    for (const Vector3& n : quad.normals()) EXPECT_TRUE(Near(n, {0, 0, -1}));
}

TEST(Mesh, RecalculateNormalsOfTheCubeFacesOutwardsOnEveryFace) {
    // Works on a copy, because the primitive is shared and clearing its normals would change it
    // for everyone.
    Mesh cube = *PrimitiveMeshes::Cube();
    cube.set_normals({});
    cube.RecalculateNormals();
    const auto& v = cube.vertices();
    const auto& n = cube.normals();
    // Six faces with four corners each; corners are not shared between faces, so each keeps a
    // sharp normal.
    ASSERT_EQ(n.size(), 24u);
    for (size_t i = 0; i < v.size(); ++i) {
        // Each corner copy belongs to one face, so its normal is that face's axis, and the face
        // lies half a metre out along it.
        EXPECT_NEAR(glm::length(n[i]), 1.0f, 1e-5f);
        // For a unit vector this sum is 1 only along an axis; a corner normal averaged over three
        // faces would give about 1.73.
        EXPECT_NEAR(std::abs(n[i].x) + std::abs(n[i].y) + std::abs(n[i].z), 1.0f, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(glm::dot(n[i], v[i]), 0.5f, 1e-5f) << "vertex " << i;
    }
}

TEST(Mesh, SharedVertexNormalIsTheAreaWeightedAverageOfItsFaces) {
    Mesh m;
    // Two faces meet at vertex 0: a large one facing -z and a small one facing +y.
    m.set_vertices({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {0, 0, 1}, {1, 0, 0}});
    ASSERT_TRUE(m.set_triangles({0, 1, 2, 0, 3, 4}));
    m.RecalculateNormals();
    // The cross products are (0,0,-4) and (0,1,0), twice the areas of 2 and 0.5. Adding them
    // before normalising gives the larger face its greater weight.
    Vector3 expected = glm::normalize(Vector3(0, 1, -4));   // areas 2 and 0.5
    EXPECT_TRUE(Near(m.normals()[0], expected));
    EXPECT_TRUE(Near(m.normals()[1], {0, 0, -1}));
    EXPECT_TRUE(Near(m.normals()[3], {0, 1, 0}));
}

TEST(Mesh, BoundsSpanTheVerticesAndFollowChanges) {
    Mesh m;
    m.set_vertices({{-1, 0, 2}, {3, -2, 4}, {0, 5, 3}});
    EXPECT_TRUE(Near(m.bounds().min(), {-1, -2, 2}));
    EXPECT_TRUE(Near(m.bounds().max(), {3, 5, 4}));
    EXPECT_TRUE(Near(m.bounds().center, {1, 1.5f, 3}));
    EXPECT_TRUE(Near(m.bounds().size(), {4, 7, 2}));
    m.set_vertices({{1, 1, 1}});
    EXPECT_TRUE(Near(m.bounds().center, {1, 1, 1}));
    // The bounds are computed afresh, not grown: a single vertex leaves a box of size zero around
    // it.
    EXPECT_TRUE(Near(m.bounds().size(), {0, 0, 0}));
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_TRUE(Near(m.bounds().size(), {0, 0, 0}));
}

TEST(Mesh, BadTriangleListsAreRefusedAndTheOldOnesKept) {
    Mesh m("broken");
    m.set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    ASSERT_TRUE(m.set_triangles({0, 1, 2}));
    LogCapture log;
    struct Case { std::vector<int> triangles; const char* why; };
    for (const Case& c : {Case{{0, 1}, "not a multiple of three"}, Case{{0, 1, 3}, "index past the end"},
                          Case{{0, -1, 2}, "negative index"}}) {
        EXPECT_FALSE(m.set_triangles(c.triangles)) << c.why;
        EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2})) << c.why;
    }
    // Each of the three refusals logged one line naming the mesh.
    EXPECT_EQ(log.Count("Mesh \"broken\""), 3u);
    EXPECT_FALSE(m.set_normals({{0, 0, 1}}));   // one normal for three vertices
    EXPECT_TRUE(m.normals().empty());
}

TEST(Mesh, ShrinkingTheVerticesDropsTrianglesAndAttributesThatNoLongerFit) {
    Mesh m;
    m.set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(m.set_triangles({0, 1, 2, 0, 2, 3}));
    m.RecalculateNormals();
    m.set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    // Index 3 no longer exists, so triangle 0, 2, 3 goes and 0, 1, 2 stays. The four normals do
    // not match three vertices and are dropped altogether.
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(m.normals().empty());
}

TEST(Mesh, EveryChangeMovesTheVersionOnAndCopiesGetTheirOwnId) {
    Mesh m;
    uint64_t v0 = m.version();
    m.set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    uint64_t v1 = m.version();
    m.set_triangles({0, 1, 2});
    uint64_t v2 = m.version();
    m.RecalculateNormals();
    uint64_t v3 = m.version();
    EXPECT_LT(v0, v1);
    EXPECT_LT(v1, v2);
    EXPECT_LT(v2, v3);
    Mesh copy(m);
    // The copy has equal contents but counts as a mesh of its own.
    EXPECT_NE(copy.id(), m.id());
    EXPECT_EQ(copy.triangles(), m.triangles());
}

TEST(PrimitiveMeshes, HaveSaneSizesCountsAndOutwardFaces) {
    // The counts are lower limits, which leaves the curved shapes free to change their detail. The
    // flat shapes get exact checks after the loop. The plane's 121 vertices are an 11 by 11 grid,
    // whose 10 by 10 squares make 200 triangles.
    struct Case { PrimitiveType type; int minVertices; int minTriangles; Vector3 size; };
    const Case cases[] = {
        {PrimitiveType::Cube, 24, 12, {1, 1, 1}},
        {PrimitiveType::Sphere, 100, 100, {1, 1, 1}},
        {PrimitiveType::Capsule, 100, 100, {1, 2, 1}},
        {PrimitiveType::Cylinder, 50, 40, {1, 2, 1}},
        {PrimitiveType::Plane, 121, 200, {10, 0, 10}},
        {PrimitiveType::Quad, 4, 2, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Mesh> mesh = PrimitiveMeshes::Get(c.type);
        ASSERT_TRUE(mesh);
        SCOPED_TRACE(mesh->name);
        EXPECT_GE(mesh->vertexCount(), c.minVertices);
        EXPECT_GE(mesh->triangleCount(), c.minTriangles);
        EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
        // The tolerance is wider than usual, since flat facets may fall slightly short of a curved
        // outline.
        EXPECT_TRUE(Near(mesh->bounds().size(), c.size, 2e-3f));
        EXPECT_TRUE(Near(mesh->bounds().center, {0, 0, 0}, 1e-3f));
        ExpectOutwardFacing(*mesh);
    }
    EXPECT_EQ(PrimitiveMeshes::Cube()->vertexCount(), 24);
    EXPECT_EQ(PrimitiveMeshes::Plane()->triangleCount(), 200);
    EXPECT_EQ(PrimitiveMeshes::Quad()->triangleCount(), 2);
    EXPECT_EQ(PrimitiveMeshes::Cube().get(), PrimitiveMeshes::Cube().get());   // built once
}

TEST(PrimitiveMeshes, TheQuadFacesACameraLookingAlongForward) {
    // The returned shared_ptr is gone after this line, so the reference relies on PrimitiveMeshes
    // holding on to the mesh.
    const Mesh& quad = *PrimitiveMeshes::Quad();
    for (const Vector3& n : quad.normals()) EXPECT_TRUE(Near(n, {0, 0, -1}));
}
