#pragma once
// Sends every audio source of the loaded scenes to one mixer group, so that one volume (the
// group's) governs them all.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

class audioSourcehelper : public engine::Component {
public:
    // Designer-set: the group every source is routed to; empty routes them straight to the output.
    engine::AudioMixerGroupPtr mixer;

    // Routes every audio source in the loaded scenes, inactive ones (such as free pooled
    // sources) included, to `mixer`. Sources created later keep their own routing.
    void Set();
};
