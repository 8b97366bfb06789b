#pragma once
// One recipe entry of a crafting tab: the recipe's template, its title, description and icon,
// and its ingredients as template -> amount in recipe order. A click selects it in the preview
// panel.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/UI_Item.h"

class UI_Inventory;
class UI_CraftItemsHolder;
class ItemPreviewController;

class UI_CraftItemUI : public engine::Component {
public:
    engine::Ref<engine::Image> ImageCraftItem;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<UI_Item> item;
    int id = -1;
    // Ingredient template -> amount, in the recipe's order (an ingredient appears once).
    std::vector<std::pair<engine::Ref<UI_Item>, int>> Required;
    engine::Ref<UI_Inventory> inventory;
    engine::Ref<UI_CraftItemsHolder> Tab;
    engine::Ref<ItemPreviewController> controller;
    bool isSetuped = false;

    // Fills the entry from `item`; the tab is the holder on the entry's parent unless given.
    void SetupCraftedUI(UI_Item* item, UI_CraftItemsHolder* tab = nullptr);
    // Selects the entry in the preview panel (setting it up first when needed).
    void ClickHandle();
};
