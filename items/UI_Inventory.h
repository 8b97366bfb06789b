#pragma once
// The player's inventory, on the inventory root "Tidewell": a row of slots, each holding up to
// maxStack units of one item id with a durability per slot. It is the one place where items enter
// the player's possession (single items, bunches, grants by id) and where other systems count and
// take ingredients. Every frame it aims the action button at the container or bunch in front of
// the camera, opens and closes the panel on its key, moves the drag icon and adopts new slot
// objects; it slows the player while the carried weight reaches the limit.
//
// Slot objects (children of slotGOHolder) are adopted all at once, when the inventory wakes,
// on the next frame after more are added, and before any unit is stored: a refill from the save
// never finds a slot still waiting to be adopted.
//
// Storing one unit redraws only the slot it went to (and the preview when it shows that slot);
// every other change redraws the whole panel. A slot whose icon or count changes redraws the
// hotbar button linked to it, so a button never shows a stale count.
//
// The weight rule scales the speeds of the player's movement controls (FirstPersonController,
// on the player object or below it). The slow-down is marked in force only once the controls
// were told: a load carried before the controls exist is slowed on the first frame they are
// there, and lifting it never speeds up a player who was never slowed.
//
// Escape closes the open panel (and an open container with it), as the toggle key does.
// A unit that finds no room says so on the screen message line (ScreenMessage).
//
// The developer keys (O, K, L, and P's grant of the rain catcher) work only in developer mode
// (--dev): they sit beside the movement keys, where a player would hit them. P's save belongs to
// the storage controller and is not affected.
//
// The slots' contents live in an InventoryModel (slot number = child index under slotGOHolder)
// that holds catalogue ids; allSlots reads a slot's catalogue template, so slots show and act on
// templates, never instances. This component is their view: it draws them, plays the sounds,
// posts the events and applies the rules that reach other objects. Its parts sit in files of
// their own: storing and the panel here, the item actions and preview in UI_InventoryActions,
// the aiming in UI_InventoryAim, the drag icon in UI_InventoryDragIcon and the developer keys
// in UI_InventoryDeveloperKeys.
//
// Item ids outside the catalogue and slot numbers outside the lists are refused (false, or
// nothing happens) instead of read past the end.
#include <any>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/InventoryModel.h"
#include "items/ItemBunch.h"
#include "items/ItemCatalogue.h"
#include "items/UI_Item.h"
#include "items/UI_ItemsList.h"
#include "equipment/UpdateImageRequest.h"

class UI_Slot;
class UI_Hotbar;
class UI_ItemActivate;
class UI_EventManager;
class Unit;
class EquipmentController;
class FirstPersonController;

class UI_Inventory : public engine::Component {
public:
    // The id a respawned player is given (the hook): it can never be dropped from its slot.
    static constexpr int kUndroppableItem = FixedItemIds::RespawnItem;

    // Designer references.
    engine::Ref<engine::GameObject> player;          // its Unit and EquipmentController are used
    engine::Ref<engine::GameObject> inventory;       // the panel shown and hidden by the toggle
    engine::Ref<engine::Transform> slotGOHolder;     // child i is slot i
    engine::Ref<engine::GameObject> selectedGO;      // the container panel shown while a container is open
    engine::Ref<engine::GameObject> contextMenu;     // carries a UI_ContextButton naming a slot
    engine::Ref<engine::Camera> cam;                 // aims the action button; the main camera when empty
    engine::Ref<engine::GameObject> previewPanel;
    engine::Ref<engine::Text> itemName;              // the selected item's name
    engine::Ref<engine::Text> itemPreview;           // the selected item's description
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Image> durBar;               // vertical scale and colour show durability
    engine::Ref<engine::GameObject> ecButton;        // the use button; its first child holds the label
    engine::Ref<engine::GameObject> dropButton;
    engine::Ref<engine::GameObject> dropallButton;
    engine::Ref<engine::Image> dragIcon;             // follows the pointer while a drag runs
    engine::Ref<engine::GameObject> contextSplitButton;   // the context menu's split button, shown only when it can act
    engine::Ref<engine::Text> hoverName;             // the name of the item under the pointer, beside its slot
    engine::Ref<engine::GameObject> hoverBox;        // shown with that name (its background); hoverName's object when empty
    std::string defaultEmpty;                        // sprite of an empty slot
    std::string takeImage;                           // action-button image for a bunch in view
    std::string useImage;                            // action-button image for a container in view
    engine::AudioClipPtr pickupItemSound;
    engine::AudioClipPtr fullSound;
    engine::Ref<UI_ItemsList> itemsList;             // the catalogue on the same object, set when created

    bool autoAddSlots = true;
    bool autoAdjustSlotsID = true;
    engine::KeyCode toggleInv = engine::KeyCode::I;
    engine::KeyCode pickupKey = engine::KeyCode::E;            // not consulted
    float pickupRange = 100.0f;
    engine::KeyCode containerToggleKey = engine::KeyCode::E;   // not consulted
    float containerOpenRange = 5.0f;
    bool allowDragDrop = true;
    bool allowContextMenu = true;
    bool allowPreviewWin = true;
    bool hideCursor = false;
    bool lockCursorOnClose = false;                  // desktop: closing the panel hands the mouse back to looking
    bool disableComponentOnToggle = true;            // not consulted
    bool dropWhenDragOutOfInv = true;                // read by the slots
    float dragIconFactor = 0.2f;                     // not consulted
    engine::Vector4 fullDur{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Vector4 halfDur{1.0f, 0.92f, 0.016f, 1.0f};
    engine::Vector4 lowDur{1.0f, 0.0f, 0.0f, 1.0f};
    bool countWeight = true;
    float totalWeight = 20.0f;
    float speedFactor = 0.2f;
    float currentWeight = 0.0f;
    bool activated = false;                          // the slow-down is in force (applied through the speed hook)
    bool imageAdded = false;                         // an action-button request was posted
    engine::Vector2 pos{0.0f, 0.0f};                 // drag icon position (pointer x, height - y)

    // The slot objects; slot i of the model is drawn by slotGOs[i].
    std::vector<engine::Ref<engine::GameObject>> slotGOs;
    // What the slots hold. Writes through the model are drawn on the next redraw.
    InventoryModel& Slots() { return slots_; }
    const InventoryModel& Slots() const { return slots_; }
    // One slot by its parts: the catalogue template it holds (nullptr when empty or outside the
    // row), its count and its durability.
    UI_Item* allSlots(int slot) const;
    int allSlotsStack(int slot) const { return slots_.CountIn(slot); }
    float allDur(int slot) const { return slots_.DurabilityIn(slot); }

    // Shared state of the drag and drop, the preview and the open container (one copy for the
    // whole game; survives scene changes). Every id is -1 when unset.
    static inline std::string currentVersion = "5.2";
    static inline int dragItem = -1;
    static inline int dragStartID = -1, dragStartEquipID = -1, dragStartConID = -1, dragStartHotID = -1;
    static inline int dropID = -1, dropEquipID = -1, dropConID = -1, dropHotID = -1;
    static inline int dragHotID = -1;
    static inline int selectedSlot = -1;
    static inline bool enablePlayerEquipment = true;
    static inline bool isOpen = false;
    static inline engine::Ref<engine::GameObject> openedContainer;
    // Every drag and drop id back to -1 (selectedSlot included when asked).
    static void ResetDragState(bool alsoSelection = false);
    // The whole shared state back to its start values (tests, new process state).
    static void ResetSharedState();

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- Storing and taking ---
    // Stores one unit of catalogue id `id` in the first slot that is empty or holds `id` below its
    // maxStack (lowest index first); a durable item resets the slot's durability to full. Plays
    // the pickup sound, or the full sound when no slot took it, and redraws. True when stored.
    bool PickupItem(int id);
    // The same for a world item object (its own itemID and itemDurability); destroys the object
    // once stored. False, leaving the object, when nothing took it or it carries no UI_Item.
    bool PickupItem(engine::GameObject* itemObject);
    // Stores up to `count` units of `id` (a line of the save record) and returns how many were
    // stored; it stops at the first refused unit. An id outside the catalogue, or a count that
    // is zero or negative, is skipped with a log line.
    int PickupItems(int id, int count);
    // Takes everything the bunch holds, one unit at a time; the ids that did not fit stay in the
    // bunch, which is destroyed once empty. Posts "ResourceLoot" with LootParam(id, stored) per id
    // stored, and acts on the bunch ids with a tutorial or diary meaning (FixedBundleIds Box,
    // Bottle and MessageBottle, each reported plus 1000).
    void PickupBunch(engine::GameObject* bunchObject);
    // The same without "ResourceLoot" (the caller announces the loot itself); the flag is not
    // read. The Note bunch counts a diary note here instead of the MessageBottle.
    void PickupBunch(engine::GameObject* bunchObject, bool isNotificate);
    // Does nothing (a bunch record alone is not an object to take).
    void PickupBunch(const ItemBunch&) {}
    // Units of `id` over all slots.
    int CountItem(int id) const;
    // Removes `amount` units of `id`, draining slots from the lowest index; every slot of that id
    // empties when fewer are held. Durability and hotbar links stay; a slot whose tool was in the
    // hand loses its mark and the tool is put away. Redraws.
    void DecreaseItem(int id, int amount);
    // True when no slot is empty (stacks with room do not count).
    bool IsInventoryFull() const;
    // Sum over filled slots of itemWeight times count.
    float CountWeight() const;
    // The catalogue template of `index`, or nullptr outside the catalogue.
    UI_Item* GetItem(int index) const;
    UI_ItemsList* GetItemsList() const { return itemsList.get(); }

    // --- Slots and display ---
    // Adopts the next child of slotGOHolder as a new empty slot and redraws; nothing when every
    // child is adopted.
    void AddSlot();
    // Adopts every child of slotGOHolder not adopted yet; true when there was any.
    bool AdoptPendingSlots();
    int SlotCount() const { return static_cast<int>(slotGOs.size()); }
    // The slot component of slot `index`, or nullptr.
    UI_Slot* SlotAt(int index) const;
    bool IsFilled(int slot) const;
    // Empties a slot (template cleared, count 0); durability and hotbar link stay.
    void ClearSlot(int slot);
    // Redraws every slot (icon and count, or the empty sprite and "0"), then the preview panel
    // and the weight rule.
    void UpdateInventoryUI();
    // Shows the panel if hidden and hides it if shown (with hideCursor: shows the pointer on
    // opening, clears the preview on closing; with lockCursorOnClose the pointer is locked and
    // hidden again on closing). Closing also hides the context menu.
    void ToggleIn();
    void ToggleIn(bool show);
    // Closes the open container and lets go of its panel's close button.
    void ToogleOff();
    // Forwards to the player's equipment.
    void ForceUnequip();
    // Refreshes the crafting view; the crafting panel redraws itself, so nothing happens here.
    void UpdateCraftingUI() {}

    // --- Action button ---
    // "MULTIBUTTON_CLICK": when this inventory's request was on top, opens or closes the
    // container, or takes the bunch, that the request named.
    void multiButtonClick(engine::Component* sender, const std::any& param);

    // --- Item actions and preview panel ---
    // Refreshes the preview panel for selectedSlot (hides it when none or empty).
    void ActivateItemPreview();
    // Clears the preview panel and the selection.
    void HideSlotPreview();
    // Uses the item in slot `itemIDForced` (a slot number despite the name), or in the context
    // menu's slot when it is -1: equips or unequips a tool, consumes food or water, unlocks a
    // blueprint or starts building a block; then applies wear and redraws.
    void ContextMenuEquip(int itemIDForced);
    void Consume(int slot) { ContextMenuEquip(slot); }
    void ConsumeEquipButton() { ContextMenuEquip(selectedSlot); }
    // Drops (discards) one unit of the selected slot; the respawn item is kept.
    void DropItemButton(bool platSound);
    // Drops the whole selected stack; the respawn item is kept.
    void DropAllButton();
    // Drops one unit of the context menu's slot, then hides the menu. The respawn item is kept
    // here too, and a tool in the hand whose last unit goes is put away.
    void ContextMenuDrop();
    // Moves half a stack (rounded down) of the context menu's slot into the lowest empty slot,
    // with the stack's durability; nothing for a single unit or with no empty slot. Then hides
    // the menu.
    void ContextMenuSplit();
    // Opens the context menu for a filled slot (a right click on it), its top-left corner at the
    // screen point `at`; nothing when allowContextMenu is off or the slot is empty.
    void ShowContextMenu(int slot, engine::Vector2 at);
    // Hides the context menu (also when the panel closes).
    void CloseContextMenu() { HideContextMenu(); }
    // Whether ContextMenuSplit can act on `slot`: more than one unit and an empty slot to take half.
    bool CanSplit(int slot) const;
    // Shows the name of the item in `slot` beside the slot (nothing for an empty slot), and
    // hides it again when the pointer leaves that slot.
    void ShowHoverName(int slot);
    void HideHoverName(int slot);

    // The player's survival component, equipment and movement controls (any may be missing).
    Unit* PlayerUnit() const;
    EquipmentController* PlayerEquipment() const;
    FirstPersonController* PlayerControls();

private:
    bool Store(int id, const UI_Item* source);
    // The catalogue and every slot object in place (also before the inventory has woken).
    void EnsureReady();
    void RedrawAfterStore(int slot, float unitWeight);
    engine::AudioSource* Audio();
    bool AdoptNextSlot();
    void ApplyWeightLimit();
    // What the toggle key (and Escape on an open panel) does: closes an open container, then
    // shows or hides the panel.
    void ToggleWithKey();
    // A slot that just emptied while its tool was in the hand: the tool is put away and the
    // mark cleared, so the next item stored there is not taken for the tool in the hand.
    void PutAwayIfEquipped(int slot);
    void TakeBunch(engine::GameObject* bunchObject, bool announce);
    void Adopt(int index);
    void DrawSlot(int index);
    void WeightRule();
    void Aim();
    void DeveloperKeys();
    void MoveDragIcon();
    // Marks `slot` equipped alone: every other slot loses the mark, so at most one slot shows
    // the tool that is in the hand.
    void MarkOnlyEquipped(int slot);
    void ClearEquippedMarks();
    // Equips a copy of `item` (without its UI_Item) for slot `slot`; false (copy destroyed, mark
    // cleared) when the current tool cannot be put away or the template holds no tool.
    bool EquipCopy(const UI_Item* item, int slot);
    // Removes one unit from a slot after a use; a slot that empties loses its tool from the hand.
    void RemoveOneAfterUse(int slot);
    // Empties a slot whose last unit is dropped: hotbar link cleared, "ITEMDROPED" posted, the
    // tool put away when it was in the hand.
    void DropLastUnit(int slot);
    // Drops one unit of a filled slot: the last one through DropLastUnit.
    void DropOneUnit(int slot);
    int ContextSlot() const;
    void HideContextMenu();
    void CountDiaryNote(bool saveNow);
    void PassTutorialTask(int task);
    void LogQuestNumber();
    bool Valid(int slot) const { return slot >= 0 && slot < SlotCount(); }

    // What each slot object shows, found once per slot object: a redraw after every stored unit
    // then costs a comparison per slot instead of a search of its children.
    struct SlotView {
        engine::Ref<engine::GameObject> go;
        engine::Ref<engine::Component> slot;   // the UI_Slot
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> count;
        engine::Ref<engine::GameObject> frame;   // the selection frame, child 0
        int drawnCount = -1;
        bool resolved = false;
    };
    const SlotView& View(int index) const;
    // Hides every selection frame but the one of `keep` (-1: all), which is shown.
    void ShowOnlyFrame(int keep);
    mutable std::vector<SlotView> views_;

    InventoryModel slots_;
    engine::Ref<Unit> unit_;
    engine::Ref<engine::Component> controls_;   // the FirstPersonController, once found
    engine::Ref<UI_ItemActivate> activate_;
    engine::Ref<UI_EventManager> eventManager_;
    engine::Ref<UI_Hotbar> hotbar_;
    engine::Ref<engine::AudioSource> audio_;
    UpdateImageRequest request_;      // the request handed to the action button
    int closeListener_ = 0;           // ToogleOff's listener on the container panel's close button
    int hoveredSlot_ = -1;            // the slot whose name hoverName shows, -1 for none
    engine::GameObject* HoverBox() const;
    engine::Ref<engine::Component> closeButton_;
};
