#include "content/building/RaftPlot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "items/ItemCatalogue.h"

#include "building/BlockDestroyer.h"
#include "building/BuildingController.h"
#include "building/BuildingManager.h"
#include "building/GroundJunctionObject.h"
#include "building/Junction.h"
#include "building/JunctionManager.h"
#include "building/construction/BuildingBorders.h"
#include "building/construction/BuildingRaycast.h"
#include "content/building/BlockTemplates.h"
#include "content/building/BuildingTools.h"
#include "content/scenes/OceanVisuals.h"
#include "content/scenes/OceanWorld.h"
#include "engine/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/Physics.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_Inventory.h"

using namespace engine;

namespace content {

namespace {

constexpr float kBlockCentreY = kRaftDeckHeight - kFoundationThickness / 2;

struct Cell {
    int x, z;
};

// The cells of a square of about `count` cells around (0, 0), the middle one first.
std::vector<Cell> SquareCells(int count) {
    const int side = std::max(1, static_cast<int>(std::lround(std::sqrt(double(std::max(count, 1))))));
    const int low = -(side - 1) / 2;
    std::vector<Cell> cells;
    cells.push_back({0, 0});
    for (int x = low; x < low + side; ++x)
        for (int z = low; z < low + side; ++z)
            if (x != 0 || z != 0) cells.push_back({x, z});
    return cells;
}

// Developer mode: key B stocks the inventory for trying the raft out (the hammer and the axe,
// the spear, a boat, foundations, floors, walls, a door, ladders and a storage chest).
class BuildingStockKey : public Component {
public:
    void Update() override {
        if (!Input::GetKeyDown(KeyCode::B)) return;
        UI_Inventory* inventory = FindObjectOfType<UI_Inventory>();
        if (!inventory) return;
        constexpr int kHammer = 39, kFoundation = 21, kFloor = 23, kWall = 26, kDoor = 31, kLadder = 32, kChest = 35;
        constexpr int kAxe = 37, kSpear = 40;
        for (int tool : {kHammer, kAxe, kSpear})
            if (inventory->CountItem(tool) == 0) inventory->PickupItem(tool);
        // The boat that sails to the islands (one is enough), before the blocks fill the slots.
        constexpr int kBoat = 48;
        if (inventory->CountItem(kBoat) == 0) inventory->PickupItems(kBoat, 1);
        inventory->PickupItems(kFoundation, 8);
        inventory->PickupItems(kLadder, 2);
        inventory->PickupItems(kDoor, 1);
        inventory->PickupItems(kWall, 4);
        inventory->PickupItems(kFloor, 4);
        inventory->PickupItems(kChest, 1);
        // A bonfire and fish to cook on it.
        inventory->PickupItems(FixedItemIds::Fireplace, 1);
        inventory->PickupItems(FixedItemIds::FishCatch, 3);
    }
};

// The raft rides the swell, and the construction tool snaps its preview only when the aim moves
// to another junction: between snaps the preview keeps its place on the raft (where it was put
// at the last snap), so that it neither drifts off its junction nor sinks into a neighbour and
// turns red while the player holds the aim.
// Links the blocks laid out by BuildRaftPlot with each other and the base block with the anchor.
// It runs on the plot's first frame rather than while the plot is built: a scene being loaded has
// not yet put its colliders into the physics world, so a link made then would find nothing and
// leave the raft in loose pieces that never split or fall.
class LinkPlotOnStart : public Component {
public:
    Ref<GameObject> plot;
    void Start() override {
        Physics::SyncTransforms();
        if (GameObject* p = plot.get())
            for (JunctionManager* junctions : p->GetComponentsInChildren<JunctionManager>()) junctions->AttachThis();
        Destroy(this);
    }
};

class RaftCarriesPreview : public Component {
public:
    void Awake() override {
        Subscribe(this, EventNames::OnToolItemUpdate, &RaftCarriesPreview::Snapped);
        Subscribe(this, EventNames::OnToolItemChange, &RaftCarriesPreview::Changed);
    }
    void Snapped(Component*, const std::any& param) {
        const auto* junctions = std::any_cast<JunctionManager*>(&param);
        preview_ = junctions ? *junctions : nullptr;
        if (JunctionManager* p = preview_.get()) {
            position_ = transform()->InverseTransformPoint(p->transform()->position());
            rotation_ = Quat::Inverse(transform()->rotation()) * p->transform()->rotation();
        }
    }
    void Changed(Component*, const std::any&) { preview_ = nullptr; }
    void LateUpdate() override {
        JunctionManager* p = preview_.get();
        if (!p || p->transform()->parent()) return;
        p->transform()->SetPositionAndRotation(transform()->TransformPoint(position_), transform()->rotation() * rotation_);
    }

private:
    Ref<JunctionManager> preview_;
    Vector3 position_{0, 0, 0};
    Quaternion rotation_{1, 0, 0, 0};
};

// Builds `go`'s components with its activation held back, so that their Awake sees the fields set.
template <class Fill>
GameObject* Inactive(const char* name, Transform* parent, Fill fill) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    fill(go);
    go->SetActive(true);
    return go;
}

// The anchor the base block stands on: the raft is held while it stays linked to this.
GroundJunctionObject* BuildAnchor(Transform* raft, const Vector3& at) {
    GroundJunctionObject* anchor = nullptr;
    Inactive("RaftAnchor", raft, [&](GameObject* go) {
        go->transform()->set_position(at);
        go->set_layer(Junction::kJunctionLayer);
        auto* box = go->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        box->set_size({0.1f, 0.1f, 0.1f});
        auto* junction = go->AddComponent<Junction>();
        junction->junctionType = EJunctionType::Up;
        anchor = go->AddComponent<GroundJunctionObject>();
        anchor->junction = junction;
    });
    return anchor;
}

}  // namespace

Transform* BuildRaftPlot(int blocks) {
    if (!Prefabs::Has("Block:Foundation")) RegisterBlockTemplates();
    const std::vector<Cell> cells = SquareCells(blocks);
    int minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (const Cell& c : cells) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minZ = std::min(minZ, c.z), maxZ = std::max(maxZ, c.z);
    }

    GameObject* managerObject = GameObject::Create("BuildingManager");
    managerObject->SetActive(false);
    GameObject* plot = GameObject::Create("Plot", managerObject->transform());
    for (size_t i = 0; i < cells.size(); ++i) {
        const Vector3 at{cells[i].x * kBlockSize, kBlockCentreY, cells[i].z * kBlockSize};
        GameObject* block = Instantiate("Block:Foundation", at, Quat::identity, plot->transform());
        if (block) block->set_name(i == 0 ? "BaseWoodBlock" : "Foundation");
    }
    // A ladder from the middle of the left edge into the sea, its junction facing the raft.
    const float leftEdge = minX * kBlockSize - kBlockSize / 2;
    if (GameObject* ladder = Instantiate("Block:Ladder", {leftEdge - 0.05f, kRaftDeckHeight - kLadderReach, 0},
                                         Quat::Euler(0, 180, 0), plot->transform()))
        ladder->set_name("Ladder");
    GroundJunctionObject* anchor = BuildAnchor(managerObject->transform(), {0, kBlockCentreY - kFoundationThickness / 2, 0});
    auto* raft = plot->AddComponent<BuildingController>();
    managerObject->AddComponent<BuildingManager>();
    managerObject->AddComponent<RaftCarriesPreview>();
    // The whole raft rides the swell up and down: every building and the anchor move with the
    // manager's object. It does not lean: blocks snap square to the world's axes, so a leaning raft
    // would put each new block a little off its neighbour.
    managerObject->AddComponent<ColliderGroup>();
    FloatOnTheWaves(managerObject, std::max(3.0f, 2 * std::max(-minX, maxX) * kBlockSize), 0.0f);
    managerObject->SetActive(true);

    // Link the blocks laid out above with each other and the base block with the anchor.
    managerObject->AddComponent<LinkPlotOnStart>()->plot = plot;
    if (anchor) anchor->controller = raft;

    // The building area: the raft and a margin of a few blocks around it, from the sea floor up.
    const float halfX = std::max(-minX, maxX) * kBlockSize + kBlockSize / 2;
    const float halfZ = std::max(-minZ, maxZ) * kBlockSize + kBlockSize / 2;
    GameObject* borders = GameObject::Create("BuildingBorders");
    borders->transform()->set_position({0, kSeaFloorTop, 0});
    borders->AddComponent<BuildingBorders>()->buildingLimit = {halfX + 3 * kBlockSize, 6.0f, halfZ + 3 * kBlockSize};

    // Fallen blocks sink into this just above the sea floor; swimmers and flotsam are left alone.
    // On the layer that rays and the preview's overlap test pass through.
    GameObject* destroyer = GameObject::Create("BlockDestroyer");
    destroyer->set_layer(2);
    destroyer->transform()->set_position({0, kSeaFloorTop + 0.25f, 0});
    auto* volume = destroyer->AddComponent<BoxCollider>();
    volume->set_isTrigger(true);
    volume->set_size({400, 0.4f, 400});
    destroyer->AddComponent<BlockDestroyer>();

    BuildBuildingTools();
    if (Application::developerMode()) GameObject::Create("BuildingStockKey")->AddComponent<BuildingStockKey>();
    return plot->transform();
}

}  // namespace content
