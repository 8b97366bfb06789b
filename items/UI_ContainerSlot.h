#pragma once
// One slot of a container's panel (child `slotID` of its containerHolder), drawn like an
// inventory slot: "Image" the icon, "Text" the count. It turns pointer events into drags:
//   begin drag        DragItem (a filled slot starts a drag of its stack)
//   pointer enter     SetDropID / pointer exit ResetDropID (names this slot as a drop target,
//   drop on it        SetDropID    which an inventory slot's drag reads)
//   end drag          DropItem, then ResetStuff (on the slot the drag began on)
// A stack dragged from here goes into an inventory slot as it fits (a full stack there keeps
// the rest here); released over nothing, one unit is dropped as the inventory drops one; over
// another container slot, a hotbar button or an equipment slot nothing moves.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "equipment/EquipmentController.h"
#include "items/UI_Container.h"
#include "items/UI_EventManager.h"
#include "items/UI_Hotbar.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsList.h"


class UI_ContainerSlot : public engine::Component,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IDropHandler,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler {
public:
    engine::Ref<engine::GameObject> inventoryGO;     // "Tidewell", found when created
    engine::Ref<engine::GameObject> playerEquipGO;   // "PlayerEquipment" when empty; not built in this game
    engine::Ref<engine::GameObject> container;       // the container object, set by the container
    int slotID = 0;
    engine::Ref<UI_Hotbar> hotbar;
    engine::Ref<UI_Inventory> inv;
    engine::Ref<UI_ItemsList> itemList;
    engine::Ref<UI_EventManager> eventManager;
    engine::Ref<EquipmentController> playerEquipment;
    engine::Ref<UI_Container> conScript;             // the UI_Container of `container`

    void Awake() override;
    // Finds the inventory root and what hangs on it, and the container's component (also called
    // by the container when it numbers its slots).
    void Bind();

    // On a filled slot, starts a drag of its stack.
    void DragItem();
    // The pointer entered (or dropped on) this slot / left it.
    void SetDropID();
    void ResetDropID();
    // Ends the drag this slot started, as the drop ids say; then both panels are redrawn.
    void DropItem();
    // Every drag and drop id back to -1.
    void ResetStuff();

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDrop(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

private:
    void DropOutside(UI_Inventory& inventory, UI_Container& box);
    void DropOnInventory(UI_Inventory& inventory, UI_Container& box, int target);
};
