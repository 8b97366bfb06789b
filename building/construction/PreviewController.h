#pragma once
// Shows what the building tools hold: the previewed object gets a PreviewHelper and is tinted
// with `mainMaterial` while it may be placed and `intersectMaterial` while it may not. It is
// hidden (and refused) while the aim is out of reach or at no junction owner.
//
// "TOOLEVENT-ITEMCHANGE" carries the new item as a component (any interface of one) or a scene
// object; an empty parameter or a null pointer ends the preview; anything else writes
// "Error of param type!" to the log as an error.
#include <any>
#include <memory>

#include "building/construction/PreviewHelper.h"
#include "building/construction/RenderedObject.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

class PreviewController : public engine::Component {
public:
    std::shared_ptr<engine::Material> mainMaterial;
    std::shared_ptr<engine::Material> intersectMaterial;
    engine::Ref<engine::GameObject> previewObject;
    engine::Ref<IRenderedObject> previewRender;
    engine::Ref<PreviewHelper> helper;

    void Awake() override;

    // "PREVIEWEVENT-BUILDALLOWEDSTATE" (bool).
    void MaterialSwitch(engine::Component* sender, const std::any& param);
    // "TOOLEVENT-ITEMCHANGE".
    void ItemChange(engine::Component* sender, const std::any& param);
    // "TOOLEVENT-JUNCTIONNOTFOUND" and "BUILDINGSYSTEM-OUTOFRANGE" (bool).
    void Visibility(engine::Component* sender, const std::any& param);

    // The scene object a "TOOLEVENT-ITEMCHANGE" parameter names; nullptr for none. `known` is
    // false for a parameter of another type.
    static engine::GameObject* ObjectOf(const std::any& param, bool& known);

private:
    void Revert();
};
