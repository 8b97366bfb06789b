/*
 * Registers two builders for each "Ocean" bundle, one plain and one pooled, under names that the
 * spawners derive from the bundle's name. Both run BuildResource, which takes the bundle's object
 * and adds a trigger, a kinematic body, a look made of boxes and the component the hook works
 * with. The meshes are kept by bundle name and the material is single, so both kinds share them.
 * Registration reads the item catalogue and so must follow its loading.
 */
#include "content/ocean/ResourceTemplates.h"

#include <memory>

#include "content/building/BlockMeshes.h"
#include "content/items/ItemContent.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "ocean/Resource.h"
#include "tools/CatchUpResourses.h"

using namespace engine;

namespace content {

namespace {

const Vector4 kDriftWood{0.52f, 0.36f, 0.22f, 1};
const Vector4 kDriftWoodLight{0.62f, 0.45f, 0.27f, 1};
const Vector4 kPlasticBlue{0.35f, 0.62f, 0.85f, 1};
const Vector4 kPlasticWhite{0.90f, 0.92f, 0.94f, 1};
const Vector4 kPalmGreen{0.36f, 0.58f, 0.22f, 1};
const Vector4 kPalmStem{0.55f, 0.50f, 0.25f, 1};
const Vector4 kRust{0.55f, 0.33f, 0.20f, 1};
const Vector4 kMetal{0.45f, 0.47f, 0.50f, 1};
const Vector4 kSeaweed{0.20f, 0.38f, 0.18f, 1};
const Vector4 kBarrelWood{0.55f, 0.27f, 0.14f, 1};
const Vector4 kHoop{0.22f, 0.20f, 0.19f, 1};
const Vector4 kGlass{0.35f, 0.62f, 0.42f, 1};
const Vector4 kCork{0.70f, 0.55f, 0.35f, 1};

// A round body along x made of eight staves: a barrel or a bottle lying on the water.
void Staves(std::vector<BoxPart>& parts, Vector3 centre, float radius, float length, Vector4 color) {
    // The side is 2 * tan(22.5 degrees) = 0.83 times the radius, so neighbouring staves meet
    // without gaps; a radius of 0.3 gives about 0.25.
    const float side = radius * 0.83f;   // an octagon's side for that inner radius
    for (int i = 0; i < 8; ++i) {
        float a = 45.0f * i;
        // The same angle turns the offset and the box, which keeps each stave's thin side pointing
        // outwards.
        Vector3 at = centre + Quat::Euler(a, 0, 0) * Vector3(0, radius, 0);
        parts.push_back({at, {length, radius * 0.25f, side}, color, {a, 0, 0}});
    }
}

// The looks, in the resource's own space; the water line is at y = 0.
std::vector<BoxPart> LookOf(std::string_view bundle) {
    // The name must match exactly; a new or renamed bundle falls through to the bottle. Each part
    // gives centre, size, colour and, where needed, a rotation in degrees.
    std::vector<BoxPart> p;
    if (bundle == "Floating Planks") {
        p.push_back({{0, 0.02f, 0}, {0.22f, 0.07f, 1.4f}, kDriftWood, {0, 8, 0}});
        p.push_back({{0.2f, 0.05f, 0.1f}, {0.2f, 0.06f, 1.2f}, kDriftWoodLight, {0, -12, 3}});
        p.push_back({{-0.18f, 0.06f, -0.1f}, {0.18f, 0.06f, 1.0f}, kDriftWood, {0, 25, -4}});
    } else if (bundle == "Floating Plastic") {
        p.push_back({{0, 0.03f, 0}, {0.45f, 0.06f, 0.35f}, kPlasticBlue, {0, 20, 5}});
        p.push_back({{0.15f, 0.07f, 0.12f}, {0.3f, 0.05f, 0.22f}, kPlasticWhite, {4, -30, 0}});
        p.push_back({{-0.2f, 0.06f, -0.1f}, {0.12f, 0.12f, 0.3f}, kPlasticWhite, {0, 60, 0}});
    } else if (bundle == "Floating Palm Leaves") {
        for (int i = 0; i < 5; ++i) {
            // Five leaves fanned from -50 to 50 degrees in steps of 25.
            float a = -50.0f + 25.0f * i;
            // Odd leaves lie 0.01 higher, so that the faces of overlapping neighbours do not
            // coincide.
            Vector3 at = Quat::Euler(0, a, 0) * Vector3(0, 0.02f + 0.01f * (i % 2), 0.35f);
            p.push_back({at, {0.22f, 0.02f, 0.75f}, kPalmGreen * (i % 2 ? 0.9f : 1.0f) + Vector4(0, 0, 0, 0.1f), {0, a, 0}});
        }
        p.push_back({{0, 0.03f, -0.05f}, {0.05f, 0.05f, 0.3f}, kPalmStem});
    } else if (bundle == "Floating Scrap") {
        p.push_back({{0, 0.03f, 0}, {0.5f, 0.05f, 0.35f}, kRust, {0, 15, 6}});
        p.push_back({{0.1f, 0.09f, -0.05f}, {0.08f, 0.08f, 0.45f}, kMetal, {0, -40, 0}});
        p.push_back({{-0.15f, 0.08f, 0.1f}, {0.2f, 0.12f, 0.12f}, kMetal, {10, 30, 0}});
    } else if (bundle == "Floating Seaweed") {
        for (int i = 0; i < 4; ++i) {
            float a = 40.0f * i;
            // Scaling the colour scales its alpha too, and the added term puts that back: for i =
            // 2, 0.84 + 0.16 = 1. The blades shorten from 0.9 to 0.6.
            p.push_back({{0, 0.015f, 0}, {0.12f, 0.03f, 0.9f - 0.1f * i}, kSeaweed * (1.0f - 0.08f * i) + Vector4(0, 0, 0, 0.08f * i), {0, a, 0}});
        }
    } else if (bundle == "Barrel") {
        Staves(p, {0, 0.1f, 0}, 0.3f, 0.9f, kBarrelWood);
        // The slightly larger radius lets the hoops stand out from the staves; at 0.3 they would
        // be buried in them.
        for (float x : {-0.3f, 0.3f}) Staves(p, {x, 0.1f, 0}, 0.32f, 0.06f, kHoop);
        // Lids: centred at 0.44 and 0.02 thick, they end at 0.45, flush with the staves' length of
        // 0.9.
        p.push_back({{0.44f, 0.1f, 0}, {0.02f, 0.5f, 0.5f}, kBarrelWood});
        p.push_back({{-0.44f, 0.1f, 0}, {0.02f, 0.5f, 0.5f}, kBarrelWood});
    } else {
        // Anything else that drifts: a bottle.
        Staves(p, {0, 0.04f, 0}, 0.06f, 0.3f, kGlass);
        // The neck runs from 0.14 to 0.26 and so overlaps the body, which ends at 0.15; the cork
        // is set into its far end in the same way.
        Staves(p, {0.2f, 0.04f, 0}, 0.03f, 0.12f, kGlass);
        p.push_back({{0.27f, 0.04f, 0}, {0.03f, 0.05f, 0.05f}, kCork});
    }
    return p;
}

std::shared_ptr<Material> FlotsamMaterial() {
    static auto material = std::make_shared<Material>("Flotsam");
    return material;
}

GameObject* BuildResource(const BundleDefinition& def, bool pooled) {
    GameObject* go = InstantiateBundle(&def, def.name);
    // The trigger reaches well above the water: a resource that dives a metre under a raft block
    // still touches the block, so it stays under it until it has drifted past.
    auto* trigger = go->GetComponent<BoxCollider>();
    // A collider that came with the bundle is reused and resized, so the object does not end up
    // with two.
    if (!trigger) trigger = go->AddComponent<BoxCollider>();
    trigger->set_isTrigger(true);
    // Spans -0.4 to 1.2 around the resource; after a dive of one metre that is -1.4 to 0.2, still
    // reaching above the water line.
    trigger->set_center({0, 0.4f, 0});
    trigger->set_size({0.8f, 1.6f, 0.8f});
    auto* body = go->AddComponent<Rigidbody>();
    // Kinematic, so that code moves it and neither collisions nor gravity push it about.
    body->set_isKinematic(true);
    body->set_useGravity(false);

    // Looked up by bundle name, so the plain and the pooled template, and every further build,
    // draw the same mesh.
    static std::vector<std::pair<std::string, std::shared_ptr<Mesh>>> meshes;
    std::shared_ptr<Mesh> mesh;
    for (auto& [name, m] : meshes)
        if (name == def.name) mesh = m;
    if (!mesh) {
        mesh = MergeBoxes(def.name.c_str(), LookOf(def.name));
        meshes.emplace_back(def.name, mesh);
    }
    GameObject* look = GameObject::Create("Look", go->transform());
    look->AddComponent<MeshFilter>()->sharedMesh = mesh;
    look->AddComponent<MeshRenderer>()->set_sharedMaterial(FlotsamMaterial());

    // The returning hook catches what it touches.
    go->AddComponent<CatchUpResourses>();
    // The only difference between the two templates.
    if (pooled) go->AddComponent<Resource>();
    return go;
}

}  // namespace

std::vector<std::string> DriftingBundleNames() {
    std::vector<std::string> names;
    for (const BundleDefinition& def : BundleDefinitions())
        if (def.source == "Ocean") names.push_back(def.name);
    return names;
}

// Registration and BuildWaterSpawner both take the name from here, so the prefix can change in
// this one place.
std::string ResourceTemplateName(std::string_view bundleName) { return "Resource:" + std::string(bundleName); }
std::string PooledResourceTemplateName(std::string_view bundleName) {
    return "PooledResource:" + std::string(bundleName);
}

void RegisterResourceTemplates() {
    for (const BundleDefinition& def : BundleDefinitions()) {
        if (def.source != "Ocean") continue;
        // Each lambda keeps its own copy of the definition, so a builder that runs later does not
        // depend on the loop's reference.
        Prefabs::Register(ResourceTemplateName(def.name), [def] { return BuildResource(def, false); });
        Prefabs::Register(PooledResourceTemplateName(def.name), [def] { return BuildResource(def, true); });
    }
}

}  // namespace content
