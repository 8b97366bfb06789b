/*
 * Drives the tabbed crafting panels. A click on an element climbs two parents to the controller,
 * which passes the element's item to the item panel; that panel fills its own fields and hands the
 * requirements on to the RequiresPanel. Elements look up their item once, in Start, so a click on
 * an id the table lacks does nothing.
 */
#include "items/CraftController.h"

#include "engine/core/Transform.h"
#include "items/RequiresPanel.h"

using namespace engine;

void CraftController::CloseAll() {
    for (GameObject* panel : {_craft1.get(), _craft2.get(), _craft3.get()})
        if (panel) panel->SetActive(false);
    // Each tab switch comes through here too, so the item chosen in the previous tab disappears
    // until another element is clicked.
    if (ItemPanel* item = _itemPanel.get()) item->gameObject()->SetActive(false);
}

void CraftController::OpenCraft1() {
    CloseAll();
    if (GameObject* panel = _craft1.get()) panel->SetActive(true);
}

void CraftController::OpenCraft2() {
    CloseAll();
    if (GameObject* panel = _craft2.get()) panel->SetActive(true);
}

void CraftController::OpenCraft3() {
    CloseAll();
    if (GameObject* panel = _craft3.get()) panel->SetActive(true);
}

void CraftController::ShowCraftItemPanle(const Item& item) {
    if (ItemPanel* panel = _itemPanel.get()) panel->ShowItem(item);
}

void CraftElement::Start() {
    if (const Item* item = ItemTable::GetItem(_id)) _item = *item;
    if (const ContaineerManager* manager = ContaineerManager::GetInstance())
        if (const ItemsImage* image = manager->GetImage(_id)) _image = *image;
    // Without a child or a registry record the icon keeps the sprite it already has.
    if (transform()->childCount() > 0 && _image)
        if (auto* icon = transform()->GetChild(0)->gameObject()->GetComponent<Image>()) icon->sprite = _image->Image();
}

void CraftElement::OnClick() {
    Transform* parent = transform()->parent();
    Transform* grand = parent ? parent->parent() : nullptr;
    CraftController* controller = grand ? grand->gameObject()->GetComponent<CraftController>() : nullptr;
    if (controller && _item) controller->ShowCraftItemPanle(*_item);
}

void ItemPanel::ShowItem(const Item& item) {
    gameObject()->SetActive(true);
    if (Image* image = _image.get()) image->sprite = ContaineerManager::IconOf(item.ID);
    if (Text* name = _name.get()) name->text = item.Name;
    if (Text* text = _discription.get()) text->text = item.Discription;
    if (RequiresPanel* needs = _requiresPanel.get()) needs->ShowRequires(item.Requires, item);
}
