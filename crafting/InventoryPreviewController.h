#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class UI_Inventory;

// A small panel that names the lowest filled inventory slot's item when shown.
class InventoryPreviewController : public engine::Component {
public:
    engine::Ref<UI_Inventory> inv;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> description;

    void OnEnable() override;
};
