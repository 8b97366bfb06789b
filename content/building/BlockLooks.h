#pragma once
// The material every block is drawn with (white: the colours are in the block meshes) and the
// component that lets the construction preview tint a block.
#include <memory>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace content {

std::shared_ptr<engine::Material> BlockMaterial();
// A block drawn by one renderer gets SimpleRenderedObject; one with renderers below it (the
// door's leaf) gets ComplexRenderedObject.
void AddPreviewLook(engine::GameObject* block);

}  // namespace content
