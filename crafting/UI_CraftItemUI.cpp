/*
 * Fills a recipe entry from its item template and passes clicks to the preview panel. Setup looks
 * up the holder, the inventory and the preview controller, then resolves ingredient ids to
 * templates through that inventory. An entry that was not set up when it was made is set up by its
 * first click.
 */
#include "crafting/UI_CraftItemUI.h"

#include "crafting/ItemPreviewController.h"
#include "crafting/UI_CraftItemsHolder.h"
#include "engine/core/Find.h"
#include "items/UI_Inventory.h"

using namespace engine;

void UI_CraftItemUI::SetupCraftedUI(UI_Item* recipe, UI_CraftItemsHolder* tab) {
    if (!recipe) return;
    item = recipe;
    id = recipe->itemID;
    if (Text* t = TitleText.get()) t->text = recipe->name;
    if (Text* t = DescriptionText.get()) t->text = recipe->desc;
    if (Image* i = ImageCraftItem.get()) i->sprite = recipe->itemPreview;
    if (!tab) {
        GameObject* parent = gameObject()->ParentObject();
        tab = parent ? parent->GetComponent<UI_CraftItemsHolder>() : nullptr;
        // Entries sit in the holder's content object, which is a child of the holder.
        if (!tab) tab = gameObject()->GetComponentInParent<UI_CraftItemsHolder>();
    }
    Tab = tab;
    if (GameObject* root = GameObject::Find("Tidewell")) inventory = root->GetComponent<UI_Inventory>();
    if (!inventory.get()) inventory = FindObjectOfType<UI_Inventory>(true);
    controller = FindObjectOfType<ItemPreviewController>(true);
    Required.clear();
    UI_Inventory* inv = inventory.get();
    // Ids and amounts are parallel lists: pairs beyond the shorter one are ignored, and so are ids
    // the inventory cannot resolve.
    for (size_t i = 0; i < recipe->resourcesID.size() && i < recipe->resourcesAmount.size(); ++i) {
        UI_Item* ingredient = inv ? inv->GetItem(recipe->resourcesID[i]) : nullptr;
        if (ingredient) Required.emplace_back(ingredient, recipe->resourcesAmount[i]);
    }
    if (UI_CraftItemsHolder* holder = Tab.get()) holder->Setup();
    isSetuped = true;
}

void UI_CraftItemUI::ClickHandle() {
    // Without an item, setup returns early and isSetuped stays false, so the next click tries
    // again.
    if (!isSetuped) SetupCraftedUI(item.get());
    if (ItemPreviewController* c = controller.get()) c->SelectItem(this);
}
