/*
 * Keeps a copied icon and count for a linked inventory slot: each change of link ends in
 * UpdateReference, which reads the slot's children afresh. Nothing here follows later changes in
 * the slot, so the owner calls UpdateReference again after one.
 */
#include "items/InventorySlotReference.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/UI_Slot.h"

using namespace engine;

void InventorySlotReference::SetReference(UI_Slot* slot) {
    Reference = slot;
    UpdateReference();
}

void InventorySlotReference::UpdateReference() {
    // Emptied first, so a missing slot, child or component leaves empty text and not the old copy.
    Preview.clear();
    CountObject.clear();
    UI_Slot* slot = Reference.get();
    if (!slot) return;
    Transform* t = slot->transform();
    if (Transform* icon = t->GetChild(1))
        if (auto* image = icon->gameObject()->GetComponent<Image>()) Preview = image->sprite;
    if (Transform* count = t->GetChild(2))
        if (auto* text = count->gameObject()->GetComponent<Text>()) CountObject = text->text;
}

void InventorySlotReference::Clear() {
    Reference = nullptr;
    UpdateReference();
}

void InventorySlotReference::Swap(InventorySlotReference& first, InventorySlotReference& second) {
    std::swap(first.Reference, second.Reference);
    first.UpdateReference();
    second.UpdateReference();
}

void InventorySlotReference::Send(InventorySlotReference& sender, InventorySlotReference& receiver) {
    receiver.SetReference(sender.Reference.get());
    sender.Clear();
}
