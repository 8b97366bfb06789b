/*
 * A click goes from the button to the panel component on its direct parent, which deactivates its
 * own object; the chosen element is passed along, but Choose does not read it.
 */
#include "building/construction/HammerBuildPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void HammerBuildElement::Awake() {
    if (_itemId != -1) _image = GetComponent<engine::Image>();
}

void HammerBuildElement::Start() {
    if (_itemId == -1) return;
    if (auto* image = _image.get()) image->sprite = _sprite;
}

void HammerBuildElement::OnClick() {
    if (_itemId == -1) return;
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    if (auto* panel = parent->GetComponent<HammerBuildController>()) panel->Choose(this);
}

void HammerBuildController::Choose(HammerBuildElement*) { gameObject()->SetActive(false); }
