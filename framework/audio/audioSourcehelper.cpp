/*
 * Overwrites the mixer group of every source found when Set is called.
 */
#include "framework/audio/audioSourcehelper.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"

using namespace engine;

void audioSourcehelper::Set() {
    for (AudioSource* source : FindObjectsOfType<AudioSource>(true)) source->outputAudioMixerGroup = mixer;
}
