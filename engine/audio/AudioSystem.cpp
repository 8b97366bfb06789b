#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

AudioSystem::AudioSystem() = default;

// The runtime that lists this system is never destroyed, so it is still there to let it go at exit.
AudioSystem::~AudioSystem() { Runtime::Get().RemoveSystem(this); }

void AudioSystem::Register(AudioSource* source) {
    if (!source || source->listed_) return;
    source->listed_ = true;
    sources_.emplace_back(source);
}

void AudioSystem::Register(AudioListener* listener) {
    if (!listener || listener->listed_) return;
    listener->listed_ = true;
    listeners_.emplace_back(listener);
}

void AudioSystem::Prune() {
    auto gone = [](auto& ref) {
        auto* c = ref.get();
        if (!c) return true;
        if (c->isActiveAndEnabled()) return false;
        c->listed_ = false;
        return true;
    };
    std::erase_if(sources_, gone);
    std::erase_if(listeners_, gone);
}

AudioListener* AudioSystem::listener() {
    for (auto& ref : listeners_)
        if (AudioListener* l = ref.get(); l && l->isActiveAndEnabled()) return l;
    return nullptr;
}

std::vector<AudioSource*> AudioSystem::sources() {
    std::vector<AudioSource*> out;
    for (auto& ref : sources_)
        if (AudioSource* s = ref.get(); s && s->isActiveAndEnabled()) out.push_back(s);
    return out;
}

namespace {
float DistanceAttenuation(const AudioSource& s, float distance) {
    float minD = std::max(s.minDistance, 0.01f);
    float maxD = std::max(s.maxDistance, minD);
    if (distance <= minD) return 1.0f;
    if (s.rolloffMode == AudioRolloffMode::Linear) {
        if (distance >= maxD || maxD <= minD) return 0.0f;
        return 1.0f - (distance - minD) / (maxD - minD);
    }
    // Logarithmic rolloff is the inverse-distance law; it stops falling at the maximum distance.
    return minD / std::min(distance, maxD);
}
}  // namespace

AudioSystem::StereoGain AudioSystem::GainsOf(const AudioSource& s) {
    if (s.mute) return {};
    float gain = s.volume() * AudioListener::volume();
    if (s.outputAudioMixerGroup) gain *= s.outputAudioMixerGroup->gain();
    else if (const auto& group = AudioSource::defaultOutputGroup()) gain *= group->gain();
    float blend = s.spatialBlend();
    float pan = s.panStereo();
    if (blend > 0.0f) {
        Vector3 ears = Vec3::zero;
        Vector3 right = Vec3::right;
        if (AudioListener* l = listener()) {
            ears = l->transform()->position();
            right = l->transform()->right();
        }
        Vector3 offset = s.transform()->position() - ears;
        float distance = Vec3::Magnitude(offset);
        gain *= Mathf::Lerp(1.0f, DistanceAttenuation(s, distance), blend);
        float pan3d = distance > 1e-4f ? Mathf::Clamp(Vec3::Dot(offset / distance, right), -1.0f, 1.0f) : 0.0f;
        pan = Mathf::Lerp(pan, pan3d, blend);
    }
    // A balance law: the centre keeps full level on both sides, so 2D sounds play at their volume.
    return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

void AudioSystem::MixInto(float* stereo, int frames, int sampleRate) {
    if (!stereo || frames <= 0) return;
    std::fill(stereo, stereo + 2 * static_cast<size_t>(frames), 0.0f);
    if (sampleRate <= 0) return;
    for (AudioSource* s : sources()) {
        if (!s->isPlaying()) continue;
        StereoGain g = GainsOf(*s);
        if (g.left <= 0.0f && g.right <= 0.0f) continue;
        s->Render(stereo, frames, sampleRate, g.left, g.right);
    }
}

void AudioSystem::Advance(double seconds) {
    Prune();
    if (!(seconds > 0)) return;
    for (auto& ref : sources_)
        if (AudioSource* s = ref.get(); s && s->isActiveAndEnabled()) s->Advance(seconds);
}

void AudioSystem::OnLateFrame() {
    Prune();
    double dt = Time::unscaledDeltaTime();
    if (AudioOutput::isOpen() && dt > 0) {
        int rate = AudioOutput::sampleRate();
        double exact = dt * rate + frameCarry_;
        int frames = static_cast<int>(exact);
        frameCarry_ = exact - frames;
        if (frames > 0) {
            scratch_.resize(2 * static_cast<size_t>(frames));
            MixInto(scratch_.data(), frames, rate);
            AudioOutput::Write(scratch_.data(), frames);
        }
        // Sources move on by exactly what was mixed, so the next frame's mix starts on the very
        // sample where this one ended; the carry keeps that within a sample of the game clock.
        dt = static_cast<double>(frames) / rate;
    }
    Advance(dt);
}

void AudioSystem::OnReset() {
    sources_.clear();
    listeners_.clear();
    frameCarry_ = 0;
}

}  // namespace engine
