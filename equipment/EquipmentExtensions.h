#pragma once
// The scene object of a tool seen through its role.
#include "engine/core/Component.h"
#include "equipment/IEquipmentItem.h"

class EquipmentExtensions {
public:
    // The object the tool's component sits on; nullptr for nullptr or a tool that is not a component.
    static engine::GameObject* GameObjectOf(const IEquipmentItem* item) {
        auto* component = dynamic_cast<const engine::Component*>(item);
        return component ? component->gameObject() : nullptr;
    }
};
