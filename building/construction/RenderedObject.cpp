/*
 * Awake records the renderers and their shared materials, SetMaterial swaps in the preview's
 * material, and RevertSourceMaterial restores the record. The backup is not refreshed later, so a
 * material assigned after Awake is lost on revert.
 */
#include "building/construction/RenderedObject.h"

#include "engine/core/GameObject.h"

void SimpleRenderedObject::Awake() {
    renderer = GetComponent<engine::Renderer>();
    if (auto* r = renderer.get()) materialBackup = r->sharedMaterial();
}

void SimpleRenderedObject::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (auto* r = renderer.get()) r->set_sharedMaterial(std::move(material));
}

void SimpleRenderedObject::RevertSourceMaterial() {
    if (auto* r = renderer.get()) r->set_sharedMaterial(materialBackup);
}

void ComplexRenderedObject::Awake() {
    renderers.clear();
    materialBackups.clear();
    // The `true` includes inactive children, so parts hidden now are tinted and restored too.
    for (auto* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        if (r->GetComponent<RendererIgnoreHelper>()) continue;
        // Both lists grow together after the skip, keeping index i paired.
        renderers.emplace_back(r);
        materialBackups.push_back(r->sharedMaterial());
    }
}

void ComplexRenderedObject::SetMaterial(std::shared_ptr<engine::Material> material) {
    for (auto& ref : renderers)
        if (auto* r = ref.get()) r->set_sharedMaterial(material);
}

void ComplexRenderedObject::RevertSourceMaterial() {
    // A destroyed renderer keeps its slot, so the others still get their own materials.
    for (size_t i = 0; i < renderers.size(); ++i)
        if (auto* r = renderers[i].get()) r->set_sharedMaterial(materialBackups[i]);
}
