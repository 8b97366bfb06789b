/*
 * Runs a storage panel whose contents sit in parallel lists indexed by slot number. AdoptSlots
 * ties those lists to the children of the holder and has to run before the slots can be used or
 * drawn. ToggleContainer sets the open state that Update watches to close the panel when the
 * player walks off. Changing a slot does not redraw it: UpdateContainerUI has to be called
 * afterwards.
 */
#include "items/UI_Container.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/UI_ContainerSlot.h"
#include "items/UI_Inventory.h"

using namespace engine;

void UI_Container::Awake() { AdoptSlots(); }

void UI_Container::AdoptSlots() {
    Transform* holder = containerHolder.get();
    if (!holder) return;
    const int children = holder->childCount();
    if (autoAddSlots) {
        containerSlots.assign(static_cast<size_t>(children), Ref<UI_Item>());
        stackSlots.assign(static_cast<size_t>(children), 0);
        allDur.assign(static_cast<size_t>(children), 0.0f);
        slotsGO.clear();
        for (int i = 0; i < children; ++i) slotsGO.push_back(holder->GetChild(i)->gameObject());
    }
    // Independent of the rebuild above: with autoAddSlots off, lists filled beforehand keep their
    // contents and only the slot components are numbered and bound.
    if (!autoAdjustSlots) return;
    for (int i = 0; i < children; ++i) {
        auto* slot = holder->GetChild(i)->gameObject()->GetComponent<UI_ContainerSlot>();
        if (!slot) continue;
        slot->slotID = i;
        if (inventoryGO) slot->inventoryGO = inventoryGO;
        if (playerEquipGO) slot->playerEquipGO = playerEquipGO;
        slot->container = gameObject();
        // Bind comes last, after the slot has its number and its objects.
        slot->Bind();
    }
}

void UI_Container::Update() {
    if (!isOpen || !autoClose) return;
    GameObject* p = Player();
    if (!p) return;
    // Closing clears isOpen, so this fires once per opening and the inventory panel is not toggled
    // again on the next frame. At the default range of 10, a distance of exactly 10 stays open.
    if (Vec3::Distance(transform()->position(), p->transform()->position()) > maxOpenRange) ToggleContainer(false, true);
}

// Whatever is found is kept in the player field, so the searches run only while that reference is
// empty. The result can still be null, and Update then skips the distance check.
GameObject* UI_Container::Player() {
    if (GameObject* p = player.get()) return p;
    // The inventory knows the player; the tag is the last resort.
    GameObject* root = inventoryGO.get();
    if (!root) root = GameObject::Find("Tidewell");
    if (UI_Inventory* inventory = root ? root->GetComponent<UI_Inventory>() : nullptr)
        player = inventory->player;
    if (!player) player = GameObject::FindWithTag("Player");
    return player.get();
}

bool UI_Container::IsFull() const {
    for (const Ref<UI_Item>& item : containerSlots)
        if (!item) return false;
    return true;
}

// The slot must lie inside both lists, so a caller that gets true can index the template and the
// count without further checks.
bool UI_Container::IsFilled(int slot) const {
    return slot >= 0 && slot < SlotCount() && containerSlots[static_cast<size_t>(slot)] &&
           slot < static_cast<int>(stackSlots.size());
}

void UI_Container::ClearSlot(int slot) {
    if (slot < 0 || slot >= SlotCount()) return;
    containerSlots[static_cast<size_t>(slot)] = nullptr;
    if (slot < static_cast<int>(stackSlots.size())) stackSlots[static_cast<size_t>(slot)] = 0;
}

void UI_Container::ToggleContainer(bool status, bool invToggle) {
    if (GameObject* panel = containerUI.get()) panel->SetActive(status);
    UI_Inventory::openedContainer = gameObject();
    isOpen = status;

    // ToggleIn is not told whether the container opens or closes; passing invToggle as false
    // leaves the inventory panel as it is.
    if (autoOpenInv && invToggle) {
        GameObject* root = inventoryGO.get();
        if (!root) root = GameObject::Find("Tidewell");
        if (UI_Inventory* inventory = root ? root->GetComponent<UI_Inventory>() : nullptr) inventory->ToggleIn();
    }

    // This must stay ahead of the sound block, which sets opened. With useCloseAnim off, the first
    // opening plays the lid only because opened is still false here.
    if (animated) {
        if (Animator* animator = anims.get()) {
            if (status && (useCloseAnim || !opened)) animator->Play(openAnim);
            if (!status && useCloseAnim) animator->Play(closeAnim);
        }
    }

    if (useSounds) {
        AudioSource* source = sounds.get();
        // With a closing animation the lid moves each time, so every opening is heard and opened
        // is never set.
        if (status && useCloseAnim) {
            if (source && openSound) source->PlayOneShot(openSound);
        } else if (status && !opened) {
            // Without a closing animation the lid stays up after the first opening, so only that
            // opening is heard.
            if (source && openSound) source->PlayOneShot(openSound);
            opened = true;
        } else if (!status && useCloseAnim && source && closeSound) {
            source->PlayOneShot(closeSound);
        }
    }
}

void UI_Container::UpdateContainerUI() {
    for (int i = 0; i < static_cast<int>(slotsGO.size()); ++i) {
        GameObject* go = slotsGO[static_cast<size_t>(i)].get();
        if (!go) continue;
        // A display object with no matching list entry is drawn as an empty slot, so the lists may
        // be shorter than slotsGO.
        const UI_Item* item = i < SlotCount() ? containerSlots[static_cast<size_t>(i)].get() : nullptr;
        const int count = item && i < static_cast<int>(stackSlots.size()) ? stackSlots[static_cast<size_t>(i)] : 0;
        if (Transform* image = go->transform()->Find("Image"))
            if (auto* icon = image->gameObject()->GetComponent<Image>()) icon->sprite = item ? item->itemPreview : defaultEmpty;
        if (Transform* text = go->transform()->Find("Text"))
            if (auto* label = text->gameObject()->GetComponent<Text>()) label->text = std::to_string(item ? count : 0);
    }
}

bool UI_Container::PickupItem(int id) {
    Log::Error("A storage container takes items only by dragging; item " + std::to_string(id) + " was not stored");
    return false;
}
