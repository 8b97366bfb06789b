#pragma once
// How a previewed block is tinted: every previewable block carries one of these, which swaps
// its renderers' materials for the preview's and puts its own back afterwards.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class IRenderedObject {
public:
    virtual ~IRenderedObject() = default;
    // Gives the kept renderers `material` (shared, not copied).
    virtual void SetMaterial(std::shared_ptr<engine::Material> material) = 0;
    // Gives each kept renderer back the material it had when the component was created.
    virtual void RevertSourceMaterial() = 0;
};

// Marks a renderer that previews leave untouched (a glow, a marker).
class RendererIgnoreHelper : public engine::Component {};

// The one renderer on its own object.
class SimpleRenderedObject : public engine::Component, public IRenderedObject {
public:
    engine::Ref<engine::Renderer> renderer;
    std::shared_ptr<engine::Material> materialBackup;

    void Awake() override;
    void SetMaterial(std::shared_ptr<engine::Material> material) override;
    void RevertSourceMaterial() override;
};

// Every renderer on its object and below it, except those on objects carrying
// RendererIgnoreHelper.
class ComplexRenderedObject : public engine::Component, public IRenderedObject {
public:
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<std::shared_ptr<engine::Material>> materialBackups;   // same order as renderers

    void Awake() override;
    void SetMaterial(std::shared_ptr<engine::Material> material) override;
    void RevertSourceMaterial() override;
};
