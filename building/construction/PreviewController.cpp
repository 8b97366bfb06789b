/*
 * Follows the building tools' events to keep one object at a time dressed as a preview. ItemChange
 * undoes the old preview, resolves the new object and gives it a PreviewHelper; the helper's
 * verdicts come back as events to MaterialSwitch, which tints the object. Visibility hides or
 * shows it and makes the helper refuse placement while hidden.
 */
#include "building/construction/PreviewController.h"

#include "building/IBlock.h"
#include "building/IJunctionObject.h"
#include "building/JunctionManager.h"
#include "building/construction/PreviewHelper.h"
#include "building/construction/RenderedObject.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"

void PreviewController::Awake() {
    ::Subscribe(this, EventNames::OnBuildAllowedChangeState, &PreviewController::MaterialSwitch);
    ::Subscribe(this, EventNames::OnToolItemChange, &PreviewController::ItemChange);
    ::Subscribe(this, EventNames::OnJunctionFound, &PreviewController::Visibility);
    ::Subscribe(this, EventNames::OnOutOfRangeChangeState, &PreviewController::Visibility);
}

namespace {
template <class T>
bool TryObject(const std::any& param, engine::GameObject*& out) {
    // The cast matches the exact stored pointer type, not a base or derived one, which is why
    // ObjectOf tries each type in turn.
    if (auto* p = std::any_cast<T*>(&param)) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            out = *p;
        } else if constexpr (std::is_base_of_v<engine::Component, T>) {
            out = *p ? (*p)->gameObject() : nullptr;
        } else {
            // These interfaces do not derive from Component, so the object is reached by a
            // cross-cast at run time.
            auto* c = dynamic_cast<engine::Component*>(*p);
            out = c ? c->gameObject() : nullptr;
        }
        // True even for a null pointer: the type was recognised, and ItemChange reads the null as
        // the end of the preview.
        return true;
    }
    return false;
}
}  // namespace

engine::GameObject* PreviewController::ObjectOf(const std::any& param, bool& known) {
    known = true;
    if (!param.has_value()) return nullptr;
    engine::GameObject* out = nullptr;
    if (TryObject<JunctionManager>(param, out) || TryObject<engine::GameObject>(param, out) ||
        TryObject<engine::Component>(param, out) || TryObject<IJunctionObject>(param, out) ||
        TryObject<IBlock>(param, out) || TryObject<IRenderedObject>(param, out))
        return out;
    if (std::any_cast<std::nullptr_t>(&param)) return nullptr;
    known = false;
    return nullptr;
}

void PreviewController::Revert() {
    if (auto* render = previewRender.get()) render->RevertSourceMaterial();
    if (auto* h = helper.get()) {
        // Releasing now restores layer and trigger flag without waiting for the destruction; the
        // helper's OnDestroy calls Release again, which then does nothing.
        h->Release();
        engine::Destroy(h);
    }
    previewObject = nullptr;
    previewRender = nullptr;
    helper = nullptr;
}

void PreviewController::ItemChange(engine::Component* sender, const std::any& param) {
    // Runs before anything else, so even an unknown parameter ends the old preview. If the same
    // object is previewed again, the new helper records its real layer, not the junction layer.
    Revert();
    bool known = true;
    engine::GameObject* object = ObjectOf(param, known);
    if (!known) {
        engine::Log::Error("Error of param type!");
        return;
    }
    if (!object) return;
    previewObject = object;
    auto* h = object->AddComponent<PreviewHelper>();
    helper = h;
    h->Setup(sender);
    // Must be set before the helper posts its verdicts, since MaterialSwitch ignores them without
    // a renderer.
    previewRender = object->GetComponent<IRenderedObject>();
    // Start refused, then let the helper settle the real state.
    if (auto* render = previewRender.get()) render->SetMaterial(intersectMaterial);
    // A new helper starts as allowed, so this does post a false, clearing any "allowed" left from
    // the previous preview. ForceUpdate then posts true only if nothing blocks the spot.
    h->set_IsBuildAllow(false);
    h->ForceUpdate();
}

void PreviewController::MaterialSwitch(engine::Component*, const std::any& param) {
    const bool* allowed = std::any_cast<bool>(&param);
    auto* render = previewRender.get();
    if (!allowed || !render) return;
    render->SetMaterial(*allowed ? mainMaterial : intersectMaterial);
}

void PreviewController::Visibility(engine::Component*, const std::any& param) {
    const bool* visible = std::any_cast<bool>(&param);
    engine::GameObject* object = previewObject.get();
    if (!visible || !object) return;
    // Read before SetActive changes it, so that a repeated true does not rerun the overlap test.
    const bool wasHidden = !object->activeSelf();
    object->SetActive(*visible);
    auto* h = helper.get();
    if (!h) return;
    if (!*visible) {
        h->set_IsBuildAllow(false);
        return;
    }
    // Back in sight at the same junction the tool does not re-snap, so the state refused while
    // hidden is settled here instead of staying refused.
    if (wasHidden) h->ForceUpdate();
}
