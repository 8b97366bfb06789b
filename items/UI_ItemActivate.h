#pragma once
// Turns a used blueprint into an unlocked recipe. Sits on the inventory root beside the catalogue.
#include <string_view>

#include "engine/core/Component.h"

class UI_ItemActivate : public engine::Component {
public:
    // When the template of `id` is a blueprint, shows its recipe entry (blueprintUnlock) in the
    // crafting panel; otherwise, or for an id outside the catalogue, nothing. `category` and
    // `source` are not consulted.
    void ActivateItem(int id, std::string_view category = {}, int source = 0);
};
