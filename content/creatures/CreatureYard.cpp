#include "content/creatures/CreatureYard.h"

#include <memory>
#include <vector>

#include "content/creatures/IslandCreatures.h"
#include "creatures/SimplePatrolAI.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSettings.h"
#include "player/AttributeController.h"

using namespace engine;

namespace content {

namespace {

// Kills its creature a moment after the start, so the yard shows a body as well.
class YardDeath : public Component {
public:
    void Start() override {
        Invoke("Die", [this] {
            if (auto* a = GetComponent<AttributeController>()) a->SetValue("Health", 0.0f);
        }, 0.5f);
    }
};

// The scene's colliders join the physics world only once the scene wakes, so the mesh is baked
// then, before the first frame; the creatures find their places on it by themselves.
class BakeNavMesh : public Component {
public:
    void Start() override { NavMesh::Build(); }
};

GameObject* Block(const char* name, const Vector3& at, const Vector3& size, const Vector4& color) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cube, name);
    go->transform()->set_position(at);
    go->transform()->set_localScale(size);
    auto paint = std::make_shared<Material>(name);
    paint->set_color(color);
    go->GetComponent<MeshRenderer>()->set_sharedMaterial(paint);
    return go;
}

}  // namespace

void BuildCreatureYardScene() {
    RenderSettings::ResetToDefaults();
    RenderSettings::set_ambientLight({0.5f, 0.52f, 0.56f, 1});
    GameObject* sunObject = GameObject::Create("Directional Light");
    sunObject->transform()->set_eulerAngles({50, -30, 0});
    Light* sun = sunObject->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = {1.0f, 0.96f, 0.88f, 1};
    RenderSettings::set_sun(sun);

    GameObject* eye = GameObject::Create("Main Camera");
    eye->set_tag("MainCamera");
    eye->AddComponent<Camera>();
    eye->transform()->set_position({0, 2.0f, -3.0f});
    eye->transform()->set_eulerAngles({16, 0, 0});

    // The yard's ground: 24 x 24 of sand, its top at y = 0; the mesh is baked from it.
    GameObject* ground = Block("Sand", {0, -0.5f, 0}, {24, 1, 24}, {0.86f, 0.78f, 0.56f, 1});
    ground->AddComponent<BoxCollider>();
    ground->AddComponent<NavMeshSource>();
    ground->AddComponent<BakeNavMesh>();

    GameObject* yard = GameObject::Create("Yard");
    std::vector<Transform*> corners;
    for (const Vector3& at : {Vector3(-7, 0, 8), Vector3(7, 0, 8), Vector3(7, 0, 2), Vector3(-7, 0, 2)}) {
        GameObject* point = GameObject::Create("PatrolPoint", yard->transform());
        point->transform()->set_position(at);
        corners.push_back(point->transform());
    }
    PlaceIslandCreatures(yard->transform(), corners, nullptr, 2);

    // A post with health in place of the player: the third creature bites it.
    GameObject* post = Block("Post", {1.2f, 0.9f, 1.5f}, {0.3f, 1.8f, 0.3f}, {0.45f, 0.3f, 0.18f, 1});
    post->AddComponent<BoxCollider>();
    MYAttribute health;
    health.attributeName = "Health";
    health.value = 100000.0f;
    health.isMax = true;
    post->AddComponent<AttributeController>()->SetAttributes({health});
    GameObject* postPoint = GameObject::Create("PostPoint", yard->transform());
    postPoint->transform()->set_position({-0.8f, 0, 1.2f});
    for (GameObject* biter : PlaceIslandCreatures(yard->transform(), {postPoint->transform()}, post, 1))
        biter->transform()->set_rotation(Quat::Euler(0, 90, 0));

    GameObject* deadPoint = GameObject::Create("BodyPoint", yard->transform());
    deadPoint->transform()->set_position({-3.2f, 0, 3.0f});
    for (GameObject* doomed : PlaceIslandCreatures(yard->transform(), {deadPoint->transform()}, nullptr, 1)) {
        doomed->transform()->set_rotation(Quat::Euler(0, -60, 0));
        doomed->AddComponent<YardDeath>();
    }
}

}  // namespace content
