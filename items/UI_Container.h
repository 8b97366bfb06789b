#pragma once
// A plain storage container (the chest): its own row of slots that the player fills and empties
// by dragging stacks between its slot panel and the inventory. The panel (containerUI) shows
// beside the inventory while the container is open; containerHolder's child i draws slot i.
//
// Opening and closing (ToggleContainer) shows or hides the panel, records this object as the
// inventory's openedContainer (closing too), toggles the inventory panel when asked, plays the
// lid animation on `anims` and the open and close sounds on `sounds`. While open, a player who
// walks further than maxOpenRange away closes it (and the inventory panel with it).
//
// The crafting stations derive from this class and reuse its fields, its panel and its slot
// rules; they take items one at a time through PickupItem, which a storage container refuses.
//
// Contents live in memory for the life of the scene; nothing here reads or writes a file.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "items/BaseContainer.h"
#include "items/UI_Item.h"

class UI_Container : public BaseContainer {
public:
    // The slot lists: one entry per child of containerHolder.
    std::vector<engine::Ref<UI_Item>> containerSlots;
    std::vector<int> stackSlots;
    std::vector<engine::Ref<engine::GameObject>> slotsGO;   // the slot display objects
    std::vector<float> allDur;
    std::string defaultEmpty;                   // sprite of an empty slot
    bool autoAddSlots = true;                   // rebuild the lists from containerHolder when created
    bool autoAdjustSlots = true;                // number the slot components and hand them their objects
    engine::Ref<engine::GameObject> containerUI;    // the container's slot panel
    engine::Ref<engine::Transform> containerHolder; // child i is slot i
    engine::Ref<engine::GameObject> player;         // the distance for automatic closing is measured to it
    bool isOpen = false;
    engine::KeyCode toggleKey = engine::KeyCode::E;   // not consulted
    engine::Ref<engine::GameObject> inventoryGO;      // handed to the slots
    engine::Ref<engine::GameObject> playerEquipGO;    // handed to the slots
    float maxOpenRange = 10.0f;
    bool animated = false;
    bool useCloseAnim = true;
    engine::Ref<engine::Animator> anims;
    std::string openAnim = "containerOpen";
    std::string closeAnim = "containerClose";
    bool useSounds = true;
    engine::Ref<engine::AudioSource> sounds;
    engine::AudioClipPtr openSound;
    engine::AudioClipPtr closeSound;
    bool autoClose = true;
    bool autoOpenInv = true;
    bool opened = false;                        // the open sound has been played once

    void Awake() override;
    void Update() override;

    bool IsOpen() const override { return isOpen; }
    std::vector<int>& StackSlots() override { return stackSlots; }
    std::vector<engine::Ref<UI_Item>>& ContainerSlots() override { return containerSlots; }
    std::vector<float>& AllDur() override { return allDur; }
    // True when no slot is empty; a stack with room does not count.
    bool IsFull() const override;
    // Opens (status true) or closes the container; with invToggle and autoOpenInv the inventory
    // panel is toggled too.
    void ToggleContainer(bool status, bool invToggle) override;
    // Draws every slot: the template's icon and count, or defaultEmpty and "0" for an empty slot.
    void UpdateContainerUI() override;
    // A storage container is filled only by dragging: this refuses every id (false, logged).
    bool PickupItem(int id) override;

    // What Awake does with containerHolder: with autoAddSlots the lists are rebuilt with one
    // empty slot per child (contents are lost), with autoAdjustSlots each child's
    // UI_ContainerSlot is numbered and bound. Content that builds the panel after the container
    // woke calls it again.
    void AdoptSlots();
    int SlotCount() const { return static_cast<int>(containerSlots.size()); }
    // Whether `slot` is inside the lists and holds an item.
    bool IsFilled(int slot) const;
    // Empties a slot: template cleared, count 0 (durability stays, as in the inventory).
    void ClearSlot(int slot);

private:
    engine::GameObject* Player();
};
