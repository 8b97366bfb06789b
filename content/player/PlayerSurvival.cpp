/*
 * Equips a player object with attributes, a survival loop and feedback sounds. The designer data
 * is checked before anything is added, so a refused call leaves the player object as it was. The
 * Unit is then linked to the new AttributeController and to three child sources; its links to the
 * controls, the bodies and the equipment are left to the caller, which sets them on the returned
 * pointer.
 */
#include "content/player/PlayerSurvival.h"

#include <string_view>

#include "content/audio/GameSounds.h"
#include "content/player/AttributeAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "player/AttributeController.h"

namespace content {

namespace {
// A source of the player's own, heard wherever the player stands: the player's body makes the
// sound, so it never fades with distance or pans.
engine::AudioSource* AddFeedbackSound(engine::GameObject* player, const char* name, std::string_view clip) {
    engine::GameObject* object = engine::GameObject::Create(name, player->transform());
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = false;
    source->set_spatialBlend(0.0f);
    source->clip = engine::AudioClips::Has(clip) ? engine::AudioClips::Get(clip) : nullptr;
    return source;
}
}  // namespace

Unit* AddPlayerSurvival(engine::GameObject* player) {
    if (!player)
        return nullptr;
    const AttributeAssets* assets = ShippedAttributeAssets();
    // Data can load and still lack this set; Set would then return an empty list, and the player
    // would carry a controller with no attributes.
    if (!assets || !assets->HasSet(kPlayerAttributeSet)) {
        engine::Log::Error(std::string("The player gets no survival loop: no \"") + kPlayerAttributeSet +
                           "\" attribute set in the designer data");
        return nullptr;
    }
    auto* attributes = player->AddComponent<AttributeController>();
    attributes->SetAttributes(assets->Set(kPlayerAttributeSet));
    auto* unit = player->AddComponent<Unit>();
    unit->attributeController = attributes;
    unit->hurt = AddFeedbackSound(player, kHurtSoundObject, SoundNames::Hurt);
    unit->lowHp = AddFeedbackSound(player, kLowHpSoundObject, SoundNames::LowHp);
    unit->hungry = AddFeedbackSound(player, kHungrySoundObject, SoundNames::Hungry);
    return unit;
}

}  // namespace content
