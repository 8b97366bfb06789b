/*
 * Hands out a renderer's first material either as shared or as a private copy, with ownsMaterial_
 * recording which of the two the first slot holds.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace engine {

// ownsMaterial_ is not copied and starts false, so material() on the copy clones instead of
// recolouring the original's material.
Renderer::Renderer(const Renderer& o)
    : Component(o),
      sharedMaterials(o.sharedMaterials),
      shadowCastingMode(o.shadowCastingMode),
      receiveShadows(o.receiveShadows) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::set_sharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
    else sharedMaterials.front() = std::move(m);
    ownsMaterial_ = false;
}

std::shared_ptr<Material> Renderer::material() {
    std::shared_ptr<Material> current = sharedMaterial();
    if (ownsMaterial_ && current) return current;
    auto own = current ? std::make_shared<Material>(*current) : std::make_shared<Material>("Default-Material");
    if (current) own->name = current->name + " (Instance)";
    // This call clears ownsMaterial_, so the flag must be set after it; otherwise each material()
    // call would clone again.
    set_sharedMaterial(own);
    ownsMaterial_ = true;
    return own;
}

void Renderer::set_material(std::shared_ptr<Material> m) {
    set_sharedMaterial(std::move(m));
    ownsMaterial_ = true;
}

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vec3::zero); }

}  // namespace engine
