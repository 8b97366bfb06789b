/*
 * Every caller gets the same material, made on first use, so editing it changes every block that
 * uses it; the preview component depends on the renderers present at the call.
 */
#include "content/building/BlockLooks.h"

#include "building/construction/RenderedObject.h"
#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace content {

std::shared_ptr<Material> BlockMaterial() {
    static auto material = std::make_shared<Material>("Raft Block");
    return material;
}

void AddPreviewLook(GameObject* block) {
    if (block->GetComponentsInChildren<Renderer>(true).size() > 1)
        block->AddComponent<ComplexRenderedObject>();
    else
        block->AddComponent<SimpleRenderedObject>();
}

}  // namespace content
