#pragma once
// The item catalogue, on the inventory root: the templates indexed by item id.
#include <vector>

#include "engine/core/Component.h"
#include "items/UI_Item.h"

class UI_ItemsList : public engine::Component {
public:
    std::vector<engine::Ref<UI_Item>> allItems;   // allItems[id] is the template of item id

    // The template of `id`, or nullptr when the id lies outside the catalogue (or its template is gone).
    UI_Item* Get(int id) const;
    int Count() const { return static_cast<int>(allItems.size()); }
};
