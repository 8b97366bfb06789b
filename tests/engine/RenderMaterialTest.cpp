/*
 * Checks materials as stores of named values, and the rule for sharing materials and meshes
 * between objects. Renderers and mesh filters point at shared assets until material() or mesh() is
 * called, which makes a private copy and keeps it. The sharing checks therefore have to come
 * before those calls. A last test checks that a renderer's bounds follow its transform.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

// Reading a missing property returns zero rather than failing, so HasProperty is the way to tell a
// missing value from a stored zero. Setting a property adds it, and color() reads the same value
// as "_Color".
TEST(Material, LooksUpNamedColoursAndFloats) {
    Material m("Wood");
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_EQ(m.color(), Vector4(1, 1, 1, 1));
    EXPECT_FALSE(m.HasProperty("_Glossiness"));
    EXPECT_FALSE(m.HasProperty("_TintColor"));
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.0f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Vector4(0));

    m.SetColor("_Color", {0.5f, 0.3f, 0.1f, 1});
    m.SetFloat("_Glossiness", 0.2f);
    m.SetColor("_EmissionColor", {1, 0, 0, 1});
    EXPECT_EQ(m.color(), Vector4(0.5f, 0.3f, 0.1f, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.2f);
    EXPECT_TRUE(m.HasProperty("_Glossiness"));
    EXPECT_TRUE(m.HasProperty("_EmissionColor"));
    EXPECT_FALSE(m.HasProperty("_color"));   // names are exact
}

// The shader name given to the constructor decides this: the material made without one above has
// no "_TintColor".
TEST(Material, ParticleShadersHaveATintColour) {
    Material smoke("Smoke", "Particles/Alpha Blended");
    EXPECT_TRUE(smoke.HasProperty("_TintColor"));
    smoke.SetColor("_TintColor", {1, 0.5f, 0, 0.25f});
    EXPECT_EQ(smoke.GetColor("_TintColor"), Vector4(1, 0.5f, 0, 0.25f));
}

TEST(Renderer, MaterialGivesThisRendererItsOwnCopyAndSharedMaterialTouchesAll) {
    SceneFixture scene;
    auto wood = std::make_shared<Material>("Wood");
    GameObject* a = CreatePrimitive(PrimitiveType::Cube, "A");
    GameObject* b = CreatePrimitive(PrimitiveType::Cube, "B");
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    ra->set_sharedMaterial(wood);
    rb->set_sharedMaterial(wood);

    wood->set_color({1, 0, 0, 1});
    EXPECT_EQ(rb->sharedMaterial()->color(), Vector4(1, 0, 0, 1));

    // The first call to material() copies the shared material and puts the copy in this renderer's
    // slot, so sharedMaterial() returns the copy as well. Later changes to wood no longer reach
    // this renderer.
    std::shared_ptr<Material> own = ra->material();
    EXPECT_NE(own, wood);
    EXPECT_EQ(own->name, "Wood (Instance)");
    EXPECT_EQ(ra->material(), own);            // made once, then kept
    EXPECT_EQ(ra->sharedMaterial(), own);
    // Turning the copy green must leave wood, and the other renderer still using it, red.
    own->set_color({0, 1, 0, 1});
    EXPECT_EQ(wood->color(), Vector4(1, 0, 0, 1));
    EXPECT_EQ(rb->sharedMaterial()->color(), Vector4(1, 0, 0, 1));
}

TEST(Renderer, InstantiatedCopiesShareMaterialsAndMeshesUntilAskedForTheirOwn) {
    SceneFixture scene;
    GameObject* original = CreatePrimitive(PrimitiveType::Sphere, "Barrel");
    std::shared_ptr<Material> shared = original->GetComponent<MeshRenderer>()->sharedMaterial();
    GameObject* copy = Instantiate(original);
    auto* copyRenderer = copy->GetComponent<MeshRenderer>();
    auto* copyFilter = copy->GetComponent<MeshFilter>();
    ASSERT_NE(copyRenderer, nullptr);
    ASSERT_NE(copyFilter, nullptr);
    EXPECT_EQ(copyRenderer->sharedMaterial(), shared);
    EXPECT_EQ(copyFilter->sharedMesh, PrimitiveMeshes::Sphere());

    // From here on the copy is detached, so the sharing checks above could not be moved below this
    // line.
    EXPECT_NE(copyRenderer->material(), shared);
    // The built-in sphere is used by other objects too, so mesh() has to copy it before anyone
    // edits its vertices. The equal vertex count shows that the contents came along.
    std::shared_ptr<Mesh> own = copyFilter->mesh();
    EXPECT_NE(own, PrimitiveMeshes::Sphere());
    EXPECT_EQ(own->vertexCount(), PrimitiveMeshes::Sphere()->vertexCount());
    EXPECT_EQ(copyFilter->mesh(), own);
}

// The cube mesh is one unit wide, so the world size equals the scale and the centre equals the
// position.
TEST(Renderer, BoundsAreTheMeshBoxInTheWorld) {
    SceneFixture scene;
    GameObject* block = CreatePrimitive(PrimitiveType::Cube, "Block");
    block->transform()->set_position({3, 1, -2});
    block->transform()->set_localScale({1.5f, 0.3f, 1.5f});
    Bounds b = block->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(b.center.x, 3, 1e-5f);
    EXPECT_NEAR(b.center.z, -2, 1e-5f);
    EXPECT_NEAR(b.size().x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.size().y, 0.3f, 1e-5f);
}
