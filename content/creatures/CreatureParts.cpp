/*
 * Gives a creature's object a positional sound source that stays silent on waking.
 */
#include "content/creatures/CreatureParts.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace content {

AudioSource* Voice(GameObject* on, std::string_view clip, float minDistance, float maxDistance) {
    auto* source = on->AddComponent<AudioSource>();
    // Looked up once, here: a clip registered later does not reach this source, so register sounds
    // first.
    source->clip = AudioClips::Has(clip) ? AudioClips::Get(clip) : nullptr;
    source->playOnAwake = false;
    source->set_spatialBlend(1.0f);
    source->minDistance = minDistance;
    source->maxDistance = maxDistance;
    return source;
}

}  // namespace content
