#pragma once
// What makes an object visible: a list of materials, the enabled flag and the (ignored) shadow
// settings. MeshRenderer draws the mesh of the MeshFilter beside it with these materials.
//
// Shared and own materials, as in the common engine: sharedMaterial is the material as shared
// with other renderers; material() gives this renderer its own copy on first use (named
// "<name> (Instance)") and keeps using it, so a colour set through material() touches this
// renderer only. A copy of the renderer (Instantiate) shares the materials it had and makes its
// own copy again when asked.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/WorldBounds.h"
#include "engine/render/Material.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    // One material per sub-mesh; the desktop renderer draws with the first one. Empty slots and
    // an empty list draw with a plain grey.
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    std::shared_ptr<Material> sharedMaterial() const;            // the first, or empty
    void set_sharedMaterial(std::shared_ptr<Material> material);  // replaces the first
    // This renderer's own copy of the first material, made on first use (a new default material
    // when there is none).
    std::shared_ptr<Material> material();
    // Makes `m` this renderer's own first material.
    void set_material(std::shared_ptr<Material> m);

    // Kept for the game's data; the desktop renderer draws no shadows.
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    // The world-space box around what this renderer draws (empty at its position without a mesh).
    virtual Bounds bounds() const;

private:
    bool ownsMaterial_ = false;
};

}  // namespace engine
