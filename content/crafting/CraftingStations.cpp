/*
 * Makes a block a crafting station: it adds the container component, labels it with the station
 * kind and turns its sounds and animation off. Where asked, it first adds a hidden child mesh as
 * the cooking indicator.
 */
#include "content/crafting/CraftingStations.h"

#include <memory>
#include <vector>

#include "content/building/BlockLooks.h"
#include "content/building/BlockMeshes.h"
#include "crafting/UI_CraftBuildingContainer.h"
#include "engine/Engine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace content {

void AddCraftingStation(GameObject* block, const char* kind, CookingIndicator indicator) {
    if (indicator == CookingIndicator::Shown) {
        // A pot over the fire with steam rising: it shows only while something cooks.
        static const std::shared_ptr<Mesh> mesh = MergeBoxes("Cooking", {{{0, 0.42f, 0}, {0.26f, 0.14f, 0.26f}, {0.25f, 0.25f, 0.28f, 1}},
                                                                         {{0, 0.62f, 0}, {0.1f, 0.2f, 0.1f}, {0.95f, 0.95f, 0.95f, 0.6f}},
                                                                         {{0.06f, 0.82f, 0.04f}, {0.08f, 0.16f, 0.08f}, {0.95f, 0.95f, 0.95f, 0.45f}}});
        GameObject* cooking = GameObject::Create("CookingIndicator", block->transform());
        cooking->AddComponent<MeshFilter>()->sharedMesh = mesh;
        cooking->AddComponent<MeshRenderer>()->set_sharedMaterial(BlockMaterial());
        // The index counts from zero: the indicator becomes the block's third child, and children
        // from that place on move back by one. Blocks with fewer than two other children have no
        // such place.
        cooking->transform()->SetSiblingIndex(2);
        // Starts hidden; nothing in this function shows it.
        cooking->SetActive(false);
    }
    auto* station = block->AddComponent<UI_CraftBuildingContainer>();
    station->stationKind = kind;
    station->defaultEmpty = "inv/empty";
    station->useSounds = false;
    station->animated = false;
}

}  // namespace content
