#pragma once
// One inventory slot's display object (child i of the slot holder): child 0 is the selection
// frame, child 1 ("Image") the icon, child 2 ("Text") the count. It turns pointer events into
// selection, use and drag and drop:
//   click             UseItem (select it, or use at once when the preview window is off)
//   right click       opens the inventory's context menu (use, drop, split) for this slot and
//                     selects it, so the preview panel shows the same item
//   begin drag        DragItem (a filled slot starts a drag of its stack)
//   pointer enter     SetDropID / pointer exit ResetDropID (while a drag runs this names the target);
//                     the item's name shows beside the slot while the pointer is over it
//   drop on it        SetDropID
//   end drag          DropItem, then ResetStuff (on the slot the drag began on)
// A drop moves, merges or fills a stack, links the slot to a hotbar button, moves the stack into
// an open container's slot, or, released outside every slot, drops one unit. The hook (id 38)
// never goes into a container; a stack whose tool is in the hand is put away before it goes.
// Containers plug in through BaseContainer and UI_Inventory::openedContainer: a container's
// slot sets UI_Inventory::dropConID while the pointer is over it, and this slot does the rest.
//
// When the inventory panel opens, the lowest filled slot is selected: slots are enabled in
// child order and the first filled one shows itself in the preview panel.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "items/UI_EventManager.h"
#include "items/UI_Hotbar.h"
#include "items/UI_HotbarSlot.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsList.h"

class UI_Slot : public engine::Component,
                public engine::IPointerClickHandler,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler,
                public engine::IDropHandler,
                public engine::IPointerEnterHandler,
                public engine::IPointerExitHandler {
public:
    engine::Ref<engine::GameObject> inventoryGO;     // "Tidewell", found when created
    engine::Ref<engine::GameObject> playerEquipGO;   // the equipment panel; not built in this game
    int slotID = 0;                                  // its index, set by the inventory
    engine::Ref<UI_Hotbar> hotbar;
    engine::Ref<UI_Inventory> inv;
    engine::Ref<UI_ItemsList> itemList;
    engine::Ref<UI_EventManager> eventManager;
    engine::Ref<engine::GameObject> contextMenu;     // set by the inventory
    bool isEquiped = false;                          // this slot's item is the tool in the hand
    bool isBuildable = false;                        // not consulted
    engine::Ref<UI_HotbarSlot> hotSlot;              // the hotbar button linked to this slot
    int idHot = -1;                                  // the linked button's number, or -1 (every frame)
    engine::Ref<engine::GameObject> parent;          // "SlotsGrid": every inventory slot is its child
    bool mouseClicksStarted = false;
    int mouseClicks = 0;
    float mouseTimerLimit = 0.25f;
    static inline bool IsCleared = false;
    static inline bool IsSelected = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Finds the inventory root and what hangs on it (also called by the inventory when it adopts
    // the slot, so a slot under a hidden panel works before it is ever shown).
    void Bind(UI_Inventory* inventory);

    // Selects this slot and refreshes the preview panel.
    void OnSlotClick();
    // On a filled slot: uses the item at once when the preview window is off, else selects it.
    void UseItem();
    // Uses the item unless two or more clicks were counted (then logs "Double Click"); resets the count.
    void checkMouseDoubleClick();
    // On a filled slot, starts a drag of its stack.
    void DragItem();
    // The pointer entered (or dropped on) this slot / left it.
    void SetDropID();
    void ResetDropID();
    // Ends the drag this slot started: moves, merges, links or drops as the drop ids say.
    void DropItem();
    // Uses the item (the hotbar and slot buttons).
    void ConsumeItem();
    // Shows / hides the selection frame (child 0).
    void Selected();
    void Unselected();
    // Removes the link to a hotbar button, on both sides.
    void ClearHotConnection();
    void UpdateHotbarUI();
    // Links this slot to hotbar button `dropHotId` (restoring the hotbar, the tutorial).
    void ToHotBar(int dropHotId);
    // Every drag and drop id except dragStartID and the selection back to -1.
    void ResetStuff();
    void PerformRightClick() {}

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDrop(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    // Links `slot` to hotbar button `button` (both sides), first unlinking `slot` from its own
    // button and every inventory slot from `button`.
    static void Link(UI_Slot* slot, UI_HotbarSlot* button);

private:
    UI_Inventory* Inventory() const;
    void DropOutside(UI_Inventory& inventory);
    void DropOnSlot(UI_Inventory& inventory, int target);
    void DropOnContainer(UI_Inventory& inventory, int target);
    void DropOnHotbar(int button);
};
