#include "content/islands/IslandScene.h"

#include <cmath>
#include <memory>

#include "content/audio/AudioObjects.h"
#include "content/crafting/CraftingUi.h"
#include "content/creatures/IslandCreatures.h"
#include "content/hud/Hud.h"
#include "content/hud/SaveNotice.h"
#include "content/islands/TravelContent.h"
#include "content/items/InventoryUi.h"
#include "content/notifications/NotificationPanels.h"
#include "content/menus/MenuScenes.h"
#include "content/prefabs/FirstPersonCharacter.h"
#include "content/prefabs/PrimitiveParts.h"
#include "content/scenes/OceanVisuals.h"
#include "content/scenes/OceanWorld.h"
#include "content/scenes/SceneStorage.h"
#include "content/scenes/Scenes.h"
#include "engine/Engine.h"
#include "engine/core/Find.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "islands/EnterPlotScript.h"
#include "islands/MainIslandModel.h"
#include "islands/ModelResIslands.h"
#include "islands/TravelManager.h"
#include "player/AttributeController.h"
#include "player/SafeZoneNotifier.h"
#include "player/Unit.h"
#include "player/controls/GroundProxy.h"

using namespace engine;

namespace content {

namespace {

constexpr float kTop = 0.5f;           // the islands' ground, above the calm sea
constexpr float kTerrace = 0.23f;      // each step of the beach down to the sea floor
constexpr int kShoreSteps = 7;
constexpr float kSpacing = 160.0f;     // between the islands' middles

const std::shared_ptr<Material>& Sand() { static auto m = Paint("Island Sand", {0.88f, 0.80f, 0.56f, 1}); return m; }
const std::shared_ptr<Material>& WetSand() { static auto m = Paint("Wet Sand", {0.74f, 0.66f, 0.46f, 1}); return m; }
const std::shared_ptr<Material>& Grass() { static auto m = Paint("Island Grass", {0.34f, 0.60f, 0.25f, 1}); return m; }
const std::shared_ptr<Material>& DryGrass() { static auto m = Paint("Dry Grass", {0.70f, 0.66f, 0.36f, 1}); return m; }
const std::shared_ptr<Material>& Rock() { static auto m = Paint("Island Rock", {0.50f, 0.49f, 0.47f, 1}); return m; }
const std::shared_ptr<Material>& DarkRock() { static auto m = Paint("Dark Rock", {0.38f, 0.37f, 0.36f, 1}); return m; }
const std::shared_ptr<Material>& Trunk() { static auto m = Paint("Palm Trunk", {0.55f, 0.42f, 0.26f, 1}); return m; }
const std::shared_ptr<Material>& Leaf() { static auto m = Paint("Palm Leaf", {0.24f, 0.55f, 0.20f, 1}); return m; }
const std::shared_ptr<Material>& Wood() { static auto m = Paint("Hut Wood", {0.50f, 0.34f, 0.19f, 1}); return m; }
const std::shared_ptr<Material>& Boat() { static auto m = Paint("Boat Wood", {0.45f, 0.30f, 0.17f, 1}); return m; }

// A solid box with no look of its own.
GameObject* Solid(const char* name, Transform* parent, const Vector3& centre, const Vector3& size, float yaw = 0) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->set_localPosition(centre);
    go->transform()->set_localEulerAngles({0, yaw, 0});
    go->AddComponent<BoxCollider>()->set_size(size);
    return go;
}

void Mark(GameObject* go, NavMeshArea area) { go->AddComponent<NavMeshSource>()->area = area; }

// A fixed pseudo-random sequence per island, so the islands look the same on every visit and
// the world's own generator is left alone.
struct Scatter {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

float RadiusOf(IslandInfo::Kind kind) {
    switch (kind) {
    case IslandInfo::Kind::Big: return 30.0f;
    case IslandInfo::Kind::Desert: return 18.0f;
    case IslandInfo::Kind::Rocky: return 15.0f;
    case IslandInfo::Kind::Small: return 10.0f;
    }
    return 12.0f;
}

// The ground: an octagon of two crossed boxes per level. The top and the first step are
// walkable for the navigation mesh; the steps below run into the sea to the sea floor, so that a
// swimmer can walk ashore.
void BuildGround(Transform* island, float radius, IslandInfo::Kind kind) {
    GameObject* walkable = GameObject::Create("Walkable", island);
    Mark(walkable, NavMeshArea::Walkable);
    GameObject* shore = GameObject::Create("Shore", island);
    for (int step = 0; step <= kShoreSteps; ++step) {
        const float top = kTop - kTerrace * float(step);
        const float half = radius + 1.2f * float(step);
        Transform* parent = step <= 1 ? walkable->transform() : shore->transform();
        for (float yaw : {0.0f, 45.0f}) {
            GameObject* level = Solid("Ground", parent, {0, top - 0.5f, 0}, {2 * half, 1.0f, 2 * half}, yaw);
            level->AddComponent<GroundProxy>()->Type = GroundType::Ground;
        }
        const float r = half * 1.06f;
        Part("Beach", PrimitiveType::Cylinder, island, {0, top - 0.5f, 0}, {2 * r, 0.5f, 2 * r},
              step == 0 ? Sand() : WetSand());
    }
    // The inland cover: grass on the green islands, dry grass on the desert ones, bare stone on
    // the rocky one.
    const auto& cover = kind == IslandInfo::Kind::Desert ? DryGrass() : kind == IslandInfo::Kind::Rocky ? DarkRock() : Grass();
    GameObject* meadow = Part("Meadow", PrimitiveType::Cylinder, island, {0, kTop + 0.01f, 0.1f * radius},
                               {1.25f * radius, 0.02f, 1.1f * radius}, cover);
    meadow->AddComponent<GroundProxy>()->Type = GroundType::Grass;
}

void BuildPalm(Transform* island, const Vector3& at, Scatter& s) {
    GameObject* palm = GameObject::Create("PalmTree", island);
    palm->transform()->set_localPosition(at);
    palm->transform()->set_localEulerAngles({s.Range(-6, 6), s.Range(0, 360), s.Range(-6, 6)});
    Mark(palm, NavMeshArea::NotWalkable);
    const float height = s.Range(4.5f, 6.5f);
    Part("Trunk", PrimitiveType::Cylinder, palm->transform(), {0, height / 2, 0}, {0.32f, height / 2, 0.32f}, Trunk());
    palm->AddComponent<BoxCollider>()->set_center({0, height / 2, 0});
    palm->GetComponent<BoxCollider>()->set_size({0.4f, height, 0.4f});
    for (int i = 0; i < 6; ++i) {
        const float yaw = 60.0f * float(i);
        Vector3 dir = Quat::Euler(0, yaw, 0) * Vector3(0, 0, 1.1f);
        Part("Leaf", PrimitiveType::Cube, palm->transform(), Vector3(0, height - 0.15f, 0) + dir, {0.45f, 0.06f, 2.3f},
              Leaf(), {25, yaw, 0});
    }
    Part("Coconuts", PrimitiveType::Sphere, palm->transform(), {0, height - 0.35f, 0}, {0.45f, 0.35f, 0.45f}, Trunk());
}

void BuildRock(Transform* island, const Vector3& at, float size, Scatter& s) {
    GameObject* rock = Part("Rock", PrimitiveType::Sphere, island, at + Vector3(0, size * 0.25f, 0),
                             {size * s.Range(0.9f, 1.4f), size * s.Range(0.5f, 0.8f), size * s.Range(0.8f, 1.2f)},
                             s.Next() < 0.5f ? Rock() : DarkRock(), {0, s.Range(0, 360), 0});
    rock->AddComponent<BoxCollider>()->set_size({0.8f, 0.8f, 0.8f});
    Mark(rock, NavMeshArea::NotWalkable);
}

// A point on the island's top at `fraction` of its radius, `angle` degrees round from the
// landing side (-z).
Vector3 OnTop(float radius, float fraction, float angle) {
    return Quat::Euler(0, angle, 0) * Vector3(0, 0, -radius * fraction) + Vector3(0, kTop, 0);
}

GameObject* Points(const char* name, Transform* island, int count, float radius, float firstAngle, float fraction) {
    GameObject* holder = GameObject::Create(name, island);
    for (int i = 0; i < count; ++i) {
        const float angle = firstAngle + 360.0f * float(i) / float(count);
        GameObject* point = GameObject::Create(std::string(name) + "_" + std::to_string(i + 1), holder->transform());
        point->transform()->set_localPosition(OnTop(radius, fraction + 0.12f * float(i % 2), angle) + Vector3(0, 0.05f, 0));
    }
    return holder;
}

// A shelter by the landing: a floor, four posts and a roof of leaves. Inside it the island's
// creatures give up the chase.
GameObject* BuildSafeZone(Transform* island, const Vector3& at) {
    GameObject* zone = GameObject::Create("SafeZone", island);
    zone->transform()->set_localPosition(at);
    Part("Floor", PrimitiveType::Cube, zone->transform(), {0, 0.05f, 0}, {4, 0.1f, 4}, Wood());
    for (float x : {-1.8f, 1.8f})
        for (float z : {-1.8f, 1.8f}) Part("Post", PrimitiveType::Cube, zone->transform(), {x, 1.3f, z}, {0.15f, 2.5f, 0.15f}, Wood());
    Part("Roof", PrimitiveType::Cube, zone->transform(), {0, 2.6f, 0}, {4.6f, 0.15f, 4.6f}, Leaf(), {0, 45, 0});
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->set_isTrigger(true);
    trigger->set_center({0, 1.2f, 0});
    trigger->set_size({4, 2.4f, 4});
    zone->AddComponent<SafeZoneNotifier>();
    return zone;
}

struct BuiltIsland {
    ModelResIslands::IslandRefs refs;
    IslandSite site;
    std::vector<GameObject*> spawnPoints;
};

BuiltIsland BuildIsland(const IslandInfo& info) {
    const float radius = RadiusOf(info.kind);
    Scatter s{uint32_t(info.location) * 7919u};
    GameObject* island = GameObject::Create(info.island);
    island->transform()->set_position({kSpacing * float(info.location - 1), 0, 0});
    Transform* t = island->transform();
    BuildGround(t, radius, info.kind);

    const int palms = info.kind == IslandInfo::Kind::Big ? 16 : info.kind == IslandInfo::Kind::Rocky ? 3
                      : info.kind == IslandInfo::Kind::Small ? 3 : 6;
    const int rocks = info.kind == IslandInfo::Kind::Rocky ? 14 : info.kind == IslandInfo::Kind::Big ? 8 : 4;
    // The landing side (-z) stays open: nothing grows within 40 degrees of it.
    for (int i = 0; i < palms; ++i) BuildPalm(t, OnTop(radius, s.Range(0.25f, 0.85f), s.Range(50, 310)), s);
    for (int i = 0; i < rocks; ++i) BuildRock(t, OnTop(radius, s.Range(0.3f, 0.95f), s.Range(45, 315)), s.Range(0.8f, 2.4f), s);

    BuiltIsland built;
    GameObject* landing = GameObject::Create(info.spawn, t);
    landing->transform()->set_localPosition(OnTop(radius, 1.0f, 0) + Vector3(0, kPlayerCentreAboveFeet + 0.3f, 2.5f));
    GameObject* mooring = GameObject::Create("Mooring", t);
    mooring->transform()->set_localPosition({0, 0, -radius - 3.0f});
    const bool big = info.kind == IslandInfo::Kind::Big;
    GameObject* stones = Points(info.stones, t, big ? 10 : 7, radius, 20, 0.45f);
    GameObject* mud = Points(info.mud, t, big ? 8 : 6, radius, 40, 0.6f);
    GameObject* spawns = Points("SpawnPoints", t, 4, radius, 60, 0.5f);
    GameObject* patrol = Points("PatrolPoints", t, 4, radius, 45, 0.55f);
    built.refs = {island, landing, stones, mud};
    built.site.root = island;
    for (int i = 0; i < patrol->transform()->childCount(); ++i)
        built.site.patrolPoints.push_back(patrol->transform()->GetChild(i)->gameObject());
    for (int i = 0; i < spawns->transform()->childCount(); ++i)
        built.spawnPoints.push_back(spawns->transform()->GetChild(i)->gameObject());
    built.site.safeZone = BuildSafeZone(t, OnTop(radius, 0.75f, -35));
    return built;
}

// The return boat: a small hull to tap (a trigger on layer 14 with the landing script). It is
// moored at the island the trip came to.
class MooringAtLanding : public Component {
public:
    void Start() override {
        ModelResIslands* island = ModelResIslands::Instance();
        TravelManager* travel = TravelManager::Instance();
        int location = travel ? travel->location : 1;
        if (!island || location < 1 || location > ModelResIslands::kIslands) location = 1;
        if (!island) return;
        GameObject* root = island->islandsRefs[size_t(location - 1)].island.get();
        if (!root) return;
        for (int i = 0; i < root->transform()->childCount(); ++i)
            if (Transform* child = root->transform()->GetChild(i); child->gameObject()->name() == "Mooring")
                transform()->set_position(child->position());
    }
};

GameObject* BuildReturnBoat() {
    GameObject* boat = GameObject::Create("BoatBackPlot");
    boat->set_layer(EnterPlotScript::kLayer);
    Part("Bottom", PrimitiveType::Cube, boat->transform(), {0, 0.05f, 0}, {1.2f, 0.15f, 3.0f}, Boat());
    for (float x : {-0.62f, 0.62f})
        Part("Side", PrimitiveType::Cube, boat->transform(), {x, 0.3f, 0}, {0.1f, 0.5f, 3.0f}, Boat());
    for (float z : {-1.5f, 1.5f})
        Part("End", PrimitiveType::Cube, boat->transform(), {0, 0.3f, z}, {1.3f, 0.5f, 0.1f}, Wood());
    Part("Seat", PrimitiveType::Cube, boat->transform(), {0, 0.35f, 0.4f}, {1.2f, 0.06f, 0.35f}, Wood());
    Part("Mast", PrimitiveType::Cylinder, boat->transform(), {0, 1.4f, 0.6f}, {0.08f, 1.2f, 0.08f}, Trunk());
    Part("Flag", PrimitiveType::Cube, boat->transform(), {0.35f, 2.3f, 0.6f}, {0.7f, 0.4f, 0.03f}, Paint("Flag", {0.85f, 0.25f, 0.2f, 1}));
    auto* trigger = boat->AddComponent<BoxCollider>();
    trigger->set_isTrigger(true);
    // Tall enough to be hit by a look straight out from the shore.
    trigger->set_center({0, 1.2f, 0});
    trigger->set_size({1.6f, 3.2f, 3.2f});
    // The deck the player stands on during the voyage back (the trigger is only for the tap).
    GameObject* deck = GameObject::Create("Deck", boat->transform());
    deck->AddComponent<BoxCollider>()->set_center({0, 0.06f, 0});
    deck->GetComponent<BoxCollider>()->set_size({1.2f, 0.12f, 3.0f});
    boat->AddComponent<EnterPlotScript>();
    boat->AddComponent<MooringAtLanding>();
    return boat;
}

// The islands' ground is in the physics world by the first frame: the navigation mesh is cut
// from it then.
class BuildNavMeshOnStart : public Component {
public:
    void Start() override {
        Physics::SyncTransforms();
        NavMesh::Build();
        Destroy(this);
    }
};

}  // namespace

const std::vector<IslandInfo>& IslandTable() {
    using K = IslandInfo::Kind;
    static const std::vector<IslandInfo> table = {
        {1, "Island_1", "SpawnPos_Island1", "Island_1_Stones", "Island_1_Mud", K::Desert, 20},
        {2, "LocalIsland", "SpawnPos_LocalIsland", "localIsland_Stones", "localIsland_Mud", K::Big, 30},
        {3, "Sand", "SpawnPos_SandIsland", "sand_Stones", "sand_Mud", K::Desert, 15},
        {4, "mini1", "SpawnPos_miniIsland1", "mini_island_1_Stones", "mini_island_1_Mud", K::Rocky, 25},
        {5, "mini2", "SpawnPos_miniIsland2", "mini_island_2_Stones", "mini_island_2_Mud", K::Small, 10},
        {6, "Island_S1", "SpawnPos_islandS1", "island_S1_Stones", "island_S1_Mud", K::Small, 12},
        {7, "Island_S2", "SpawnPos_islandS2", "island_S2_Stones", "island_S2_Mud", K::Desert, 18},
    };
    return table;
}

void BuildIslandScene() {
    BuildServices();
    EventManagerGameObjectExtension::Bus();
    BuildOceanSky();
    BuildOceanWater();
    BuildSampleHud();

    std::vector<BuiltIsland> islands;
    for (const IslandInfo& info : IslandTable()) islands.push_back(BuildIsland(info));
    BuildReturnBoat();
    GameObject::Create("IslandNavMesh")->AddComponent<BuildNavMeshOnStart>();

    // Until the arrival puts the player on the island visited, they stand at the first landing.
    Vector3 start = islands[0].refs.spawnPos->transform()->position();
    GameObject* player = BuildShoreWorld(start, 0);
    Transform* canvas = GameObject::Find("HUD")->transform();
    BuildHud(canvas, player->GetComponent<AttributeController>());
    GameObject* inventoryRoot = BuildInventoryUi(canvas, player);
    BuildCraftingUi(inventoryRoot, canvas);
    // Loot lines for what the player gathers and takes from a creature's body.
    BuildNotifications(canvas, inventoryRoot);
    BuildActionButton(canvas);
    if (Unit* unit = player->GetComponent<Unit>()) unit->hurtNotifier = BuildHurtFlash(canvas);
    BuildAmbience();
    BuildInGameMenu();
    BuildTravelPanels(canvas);
    // The island models of this scene know their islands' spawn points.
    for (MainIslandModel* model : FindObjectsOfType<MainIslandModel>(true))
        if (model->id >= 1 && model->id <= int(islands.size()))
            for (GameObject* point : islands[size_t(model->id - 1)].spawnPoints) model->spawnPoints.emplace_back(point);

    GameObject* arrival = GameObject::Create("ModelResIslands");
    arrival->SetActive(false);
    auto* model = arrival->AddComponent<ModelResIslands>();
    for (size_t i = 0; i < islands.size() && i < model->islandsRefs.size(); ++i) model->islandsRefs[i] = islands[i].refs;
    arrival->SetActive(true);

    // A creature roams each island between its patrol points. The two small islands (4 and 5)
    // have none: their patrol ring lies within a creature's sight of the landing, so a beast there
    // would be on the player before the first stone, with nowhere to lead it. One an island: two
    // together bring a player down before they can fight back or reach the shelter.
    for (size_t i = 0; i < islands.size(); ++i) {
        const IslandSite& site = islands[i].site;
        if (!site.root || i == 3 || i == 4) continue;
        std::vector<Transform*> points;
        for (GameObject* p : site.patrolPoints)
            if (p) points.push_back(p->transform());
        PlaceIslandCreatures(site.root->transform(), points, player, 1);
    }

    GameObject::Create("SaveNotice")->AddComponent<SaveNotice>();
    BuildStorageController(player, inventoryRoot);
    Cursor::set_lockState(CursorLockMode::Locked);
}

}  // namespace content
