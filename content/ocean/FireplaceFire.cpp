/*
 * Gives a block an inactive child with the flames' mesh and a FireController that holds that
 * child.
 */
#include "content/ocean/FireplaceFire.h"

#include "content/building/BlockLooks.h"
#include "engine/Engine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "ocean/FireController.h"

using namespace engine;

namespace content {

void AddFireplaceFire(GameObject* block, const std::vector<BoxPart>& flames) {
    // Merged on the first call, then shared by the blocks that follow.
    static const std::shared_ptr<Mesh> mesh = MergeBoxes("Fire", flames);
    GameObject* fire = GameObject::Create("Fire", block->transform());
    fire->AddComponent<MeshFilter>()->sharedMesh = mesh;
    fire->AddComponent<MeshRenderer>()->set_sharedMaterial(BlockMaterial());
    // Inactive before the controller gets it, so the flames start out unseen.
    fire->SetActive(false);
    block->AddComponent<FireController>()->fire = fire;
}

}  // namespace content
