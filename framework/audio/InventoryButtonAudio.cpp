/*
 * Turns four inventory events into one-shot sounds on a single source. Start registers the
 * handlers on the bus; from then on a post runs a handler, which picks a clip through Find and
 * hands it to PlayClip. Missing clips are settled there, so handlers may pass an empty one.
 */
#include "framework/audio/InventoryButtonAudio.h"

#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"

using namespace engine;

namespace {
// The item id of an event, or nullptr when the poster sent something else.
const int* ItemId(const std::any& param) { return std::any_cast<int>(&param); }
}  // namespace

void InventoryButtonAudio::Start() {
    if (!source) source = GetComponent<AudioSource>();
    Subscribe(this, GameEvents::ITEM_CONSUME_EQUIP, &InventoryButtonAudio::ConsumEquip);
    Subscribe(this, GameEvents::ITEM_DROP, &InventoryButtonAudio::Drop);
    Subscribe(this, GameEvents::ITEM_CRAFT, &InventoryButtonAudio::Craft);
    Subscribe(this, GameEvents::ITEM_GRAB, &InventoryButtonAudio::Grab);
}

const ItemSound* InventoryButtonAudio::Find(int id) const {
    for (const ItemSound& s : itemSounds)
        if (s.id == id) return &s;
    return nullptr;
}

void InventoryButtonAudio::Drop(Component*, const std::any&) { PlayClip(drop); }

void InventoryButtonAudio::ConsumEquip(Component*, const std::any& param) {
    // The cast matches the exact type: an empty parameter or an unsigned id gives null, and no
    // sound plays, not even a default.
    const int* id = ItemId(param);
    if (!id) return;
    if (const ItemSound* s = Find(*id); s && s->clip) PlayClip(s->clip);
}

void InventoryButtonAudio::Craft(Component*, const std::any& param) {
    const int* id = ItemId(param);
    if (!id) return;
    const ItemSound* s = Find(*id);
    // An entry with a `grab` clip but no `craft` clip still gets `defaultCraft` here.
    PlayClip(s && s->craft ? s->craft : defaultCraft);
}

void InventoryButtonAudio::Grab(Component*, const std::any& param) {
    const int* id = ItemId(param);
    if (!id) return;
    const ItemSound* s = Find(*id);
    PlayClip(s && s->grab ? s->grab : defaultGrab);
}

void InventoryButtonAudio::PlayClip(const AudioClipPtr& clip) {
    AudioSource* s = source.get();
    // `defaultGrab` may be empty, so a grab can arrive here without a clip.
    if (!clip || !s || !s->isActiveAndEnabled()) return;
    s->clip = clip;
    s->Play();
}
