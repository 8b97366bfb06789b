/*
 * Holds the master volume in a function-local static shared by every listener, and leaves choosing
 * the active listener to AudioSystem, where listeners register when they are enabled.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
float& MasterVolume() {
    static float v = 1.0f;
    return v;
}
}  // namespace

AudioListener* AudioListener::main() { return AudioSystem::Get().listener(); }

float AudioListener::volume() { return MasterVolume(); }

void AudioListener::set_volume(float v) {
    if (!std::isfinite(v)) return;
    MasterVolume() = std::clamp(v, 0.0f, 1.0f);
}

void AudioListener::OnEnable() { AudioSystem::Get().Register(this); }

}  // namespace engine
