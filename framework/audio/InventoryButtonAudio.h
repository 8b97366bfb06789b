#pragma once
// The inventory's button sounds: consuming or equipping an item, crafting it, grabbing it from a
// station and dropping anything. Items may bring their own clips; crafting and grabbing fall
// back to default clips. Every sound plays on this component's own source, replacing whatever
// it played before.
#include <any>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

// The clips of one item, by item id; any of them may be empty.
struct ItemSound {
    int id = 0;
    engine::AudioClipPtr clip;    // consumed or equipped
    engine::AudioClipPtr craft;   // crafted
    engine::AudioClipPtr grab;    // grabbed from a station
};

class InventoryButtonAudio : public engine::Component {
public:
    engine::AudioClipPtr defaultCraft;   // designer-set
    engine::AudioClipPtr defaultGrab;    // designer-set; may be empty
    engine::AudioClipPtr drop;           // designer-set
    // Designer-set, at most one entry per item id (the first one found is used).
    std::vector<ItemSound> itemSounds;
    // Designer-set: the inventory (a UI_Inventory). None of the sounds need it; it is held as a
    // plain component handle so that this folder does not depend on the inventory's header.
    engine::Ref<engine::Component> inventory;
    // This object's audio source, taken before the first frame unless set.
    engine::Ref<engine::AudioSource> source;

    // Takes its own source and subscribes the four handlers.
    void Start() override;

    // "ITEM_DROP": plays `drop`.
    void Drop(engine::Component* sender, const std::any& param);
    // "ITEM_CONSUME_EQUIP" (int item id): the item's `clip` when it has one, else nothing.
    void ConsumEquip(engine::Component* sender, const std::any& param);
    // "ITEM_CRAFT" (int item id): the item's `craft` clip when it has one, else `defaultCraft`.
    void Craft(engine::Component* sender, const std::any& param);
    // "ITEM_GRAB" (int item id): the item's `grab` clip, else `defaultGrab`, else nothing.
    void Grab(engine::Component* sender, const std::any& param);

    // The entry of an item id, or nullptr.
    const ItemSound* Find(int id) const;

private:
    void PlayClip(const engine::AudioClipPtr& clip);
};
