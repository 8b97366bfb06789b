// The icon that follows the pointer while a slot's item is dragged.
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "items/UI_Inventory.h"

using namespace engine;

// Runs the icon from allowDragDrop and dragItem: without a dragged item it is hidden, otherwise it
// takes that item's sprite and the pointer's place.
void UI_Inventory::MoveDragIcon() {
    Image* icon = dragIcon.get();
    bool dragging = allowDragDrop && dragItem != -1;
    UI_Item* item = dragging ? GetItem(dragItem) : nullptr;
    if (dragging) {
        Vector3 mouse = Input::mousePosition();
        // Flips y here and back again when placing the icon: at a height of 1080, mouse y 300 is
        // kept as 780 and drawn at 300.
        pos = {mouse.x, static_cast<float>(Screen::height()) - mouse.y};
    }
    if (!icon) return;
    if (!item) {
        if (icon->gameObject()->activeSelf()) icon->gameObject()->SetActive(false);
        return;
    }
    icon->sprite = item->itemPreview;
    icon->gameObject()->SetActive(true);
    // The last sibling is drawn over the others, so no slot covers the icon.
    icon->transform()->SetAsLastSibling();
    icon->transform()->set_position({pos.x, static_cast<float>(Screen::height()) - pos.y, 0.0f});
}
