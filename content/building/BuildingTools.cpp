#include "content/building/BuildingTools.h"

#include <any>

#include "building/JunctionManager.h"
#include "building/construction/BuildingRaycast.h"
#include "building/parts/LadderController.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "items/ItemLinks.h"
#include "player/controls/ControlLinks.h"

using namespace engine;

namespace content {

namespace {
constexpr uint32_t kBlockLayers = 1u << 0;   // blocks and ground anchors' markers; not junctions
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
}

void RegisterHammerTemplate() {}

void InstallBuildingLinks() {
    ControlLinks::isRaftBlock = [](const Collider* collider) {
        return collider && collider->GetComponentInParent<JunctionManager>() != nullptr;
    };
    ControlLinks::isLadder = [](const GameObject* object) {
        return object && object->GetComponentInParent<LadderController>() != nullptr;
    };
    ItemLinks::junctionManagerOf = [](GameObject* block) -> std::any {
        JunctionManager* junctions = block ? block->GetComponent<JunctionManager>() : nullptr;
        if (!junctions) return {};
        return junctions;
    };
}

}  // namespace content
