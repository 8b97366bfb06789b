/*
 * Keeps the hover and press state shared by controls and derives from it whether they can be used
 * and which colour they show. The pointer handlers only set flags in state_; StateColor reads them
 * and returns a tint without applying it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInternal.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Walks from the control's own object towards the root, skipping disabled groups. A group with
    // ignoreParentGroups ends the walk only after the rest of its object's components are checked,
    // so a second group there can still refuse.
    for (const GameObject* go = gameObject(); go; go = go->ParentObject()) {
        bool stop = false;
        for (const auto& c : go->components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || !group->enabled()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

Graphic* Selectable::tintTarget() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

Image* Selectable::image() const { return dynamic_cast<Image*>(tintTarget()); }

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    state_.down = true;
}
void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    state_.down = false;
}
void Selectable::OnPointerEnter(PointerEventData&) { state_.inside = true; }
void Selectable::OnPointerExit(PointerEventData&) { state_.inside = false; }

void Selectable::OnDisable() {
    state_.inside = false;
    state_.down = false;
    if (Graphic* g = tintTarget()) UiTreeAccess::SetTint(g, Vector4(1.0f));
}

Vector4 Selectable::StateColor(bool groupsAllow) const {
    if (transition == SelectableTransition::None) return Vector4(1.0f);
    Vector4 c = colors.normalColor;
    // The order sets the priority: disabled beats pressed, and pressed beats highlighted. A held
    // control shows its normal colour while the pointer is outside. The multiplier scales alpha
    // too.
    if (!interactable || !groupsAllow) c = colors.disabledColor;
    else if (IsPressed()) c = colors.pressedColor;
    else if (IsHighlighted()) c = colors.highlightedColor;
    return c * colors.colorMultiplier;
}

}  // namespace engine
