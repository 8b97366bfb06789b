#pragma once
// One hotbar button, linked to an inventory slot through its SlotReference. A press uses the
// linked slot's item; dragging a linked button away from every slot unlinks it. Its display
// object has children "Image" and "Text".
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "items/InventorySlotReference.h"
#include "items/UI_EventManager.h"
#include "items/UI_Hotbar.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsList.h"

class UI_HotbarSlot : public engine::Component,
                      public engine::IPointerClickHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IDropHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler {
public:
    engine::Ref<engine::GameObject> inventoryGO;    // the inventory root
    engine::Ref<engine::GameObject> playerEquipGO;
    engine::Ref<engine::GameObject> weaponManagerGO;   // not consulted
    int slotID = -1;                                // its number, set by the hotbar
    engine::Ref<UI_Hotbar> hotbar;
    engine::Ref<UI_Inventory> inv;
    engine::Ref<UI_ItemsList> itemList;
    engine::Ref<UI_EventManager> eventManager;
    InventorySlotReference SlotReference;

    void Awake() override;

    // Uses the linked slot's item.
    void Click();
    // A drag of a linked button: records the linked item and this button as the start.
    void DragItem();
    // Ends that drag: released over nothing, the link is removed. Redraws.
    void EndDrag();
    void SetDropID();
    void ResetDropID();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDrop(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
};

// The slot a reference points at is complete wherever a button is.
#include "items/UI_Slot.h"
