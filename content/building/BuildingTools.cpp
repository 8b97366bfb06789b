/*
 * Puts the aiming raycasters and the preview controller into a scene, registers a factory that
 * assembles the hammer, and installs the predicates by which control and item code recognise
 * building objects. The three entry points are independent of each other. BuildRaftPlot calls the
 * scene part last, once the raft is laid out.
 */
#include "content/building/BuildingTools.h"

#include <any>

#include "building/JunctionManager.h"
#include "building/construction/BuildingRaycast.h"
#include "building/construction/ConstructionTool.h"
#include "building/construction/HammerController.h"
// PreviewController.h keeps handles to these two and needs them complete.
#include "building/construction/PreviewHelper.h"
#include "building/construction/RenderedObject.h"
#include "building/construction/PreviewController.h"
#include "building/parts/LadderController.h"
#include "content/building/BlockMeshes.h"
#include "engine/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "items/ItemLinks.h"
#include "items/UI_Inventory.h"
#include "player/controls/ControlLinks.h"

using namespace engine;

namespace content {

namespace {
constexpr uint32_t kBlockLayers = 1u << 0;   // blocks and ground anchors' markers; not junctions

// Returns a new material on each call, so each hammer the factory makes has a material of its own,
// while the mesh is shared.
std::shared_ptr<Material> Tint(const char* name, const Vector4& color) {
    auto m = std::make_shared<Material>(name);
    m->set_color(color);
    return m;
}

// The hammer finds the player's inventory when it is taken in hand: the template is made before
// any scene has one.
class HammerInventoryLink : public Component {
public:
    // RegisterHammerTemplate adds the HammerController before this component, so the lookup on the
    // same object finds it. An inventory that is already set is kept.
    void Awake() override {
        if (auto* hammer = GetComponent<HammerController>(); hammer && !hammer->inventory)
            hammer->inventory = FindObjectOfType<UI_Inventory>();
    }
};
}  // namespace

void BuildBuildingTools() {
    if (!BuildingRaycast::Instance()) {
        GameObject* go = GameObject::Create("BuildingRaycast");
        go->AddComponent<BuildingRaycast>()->layerMask = kBlockLayers;
    }
    if (!RaycastToScreenMiddleHelper::Instance()) {
        GameObject* go = GameObject::Create("RaycastToScreenMiddleHelper");
        go->AddComponent<RaycastToScreenMiddleHelper>()->layerMask = kBlockLayers;
    }
    // The tints are made only together with a new controller; one already in the scene keeps the
    // materials it has.
    if (!FindObjectOfType<PreviewController>()) {
        auto* preview = GameObject::Create("PreviewController")->AddComponent<PreviewController>();
        preview->mainMaterial = Tint("Preview Allowed", {0.45f, 1.0f, 0.45f, 0.6f});
        preview->intersectMaterial = Tint("Preview Refused", {1.0f, 0.3f, 0.25f, 0.6f});
    }
}

void RegisterHammerTemplate() {
    Prefabs::Register("Tool:Hammer", [] {
        GameObject* go = GameObject::Create("Hammer");
        // Held in the hand, the head up and a little forward; it swings about the grip.
        GameObject* look = GameObject::Create("Look", go->transform());
        look->transform()->set_localEulerAngles({-20, -15, 0});
        look->transform()->set_localScale({0.6f, 0.6f, 0.6f});
        // Static: built on the factory's first run and shared by the hammers made after it.
        static const auto mesh = MergeBoxes("Hammer", {{{0, 0.05f, 0}, {0.035f, 0.34f, 0.035f}, {0.55f, 0.38f, 0.2f, 1}},
                                                       {{0, 0.24f, 0.02f}, {0.07f, 0.07f, 0.2f}, {0.38f, 0.4f, 0.43f, 1}},
                                                       {{0, 0.24f, -0.1f}, {0.05f, 0.05f, 0.05f}, {0.3f, 0.31f, 0.33f, 1}}});
        look->AddComponent<MeshFilter>()->sharedMesh = mesh;
        look->AddComponent<MeshRenderer>()->set_sharedMaterial(Tint("Hammer", {1, 1, 1, 1}));
        // A child of the root and not of Look, so Look's tilt and 0.6 scale do not reach it: the
        // grip stays 0.1 below the root, where under Look it would end up at 0.06.
        GameObject* grip = GameObject::Create("Grip", go->transform());
        grip->transform()->set_localPosition({0, -0.1f, 0});
        go->AddComponent<ConstructionTool>();
        auto* hammer = go->AddComponent<HammerController>();
        hammer->rotateAround = grip;
        hammer->multButtonImage = "item_hammer";   // the hammer item's own icon
        go->AddComponent<HammerInventoryLink>();
        return go;
    });
}

void InstallBuildingLinks() {
    // The search goes up through the parents because the collider that was hit may sit on a child
    // of the block. A null collider answers false.
    ControlLinks::isRaftBlock = [](const Collider* collider) {
        return collider && collider->GetComponentInParent<JunctionManager>() != nullptr;
    };
    ControlLinks::isLadder = [](const GameObject* object) {
        return object && object->GetComponentInParent<LadderController>() != nullptr;
    };
    ItemLinks::carriesConstructionTool = [](const GameObject* itemTemplate) {
        return itemTemplate && itemTemplate->GetComponentInChildren<ConstructionTool>(true) != nullptr;
    };
    // The any holds exactly a JunctionManager*, and the reader must cast to that same type.
    // Without a block or a manager it is empty, not a null pointer wrapped in an any, so
    // has_value() tells the cases apart. Unlike isRaftBlock, this looks on the block itself and
    // not on its parents.
    ItemLinks::junctionManagerOf = [](GameObject* block) -> std::any {
        JunctionManager* junctions = block ? block->GetComponent<JunctionManager>() : nullptr;
        if (!junctions) return {};
        return junctions;
    };
}

}  // namespace content
